/*
 * Turns seven clock stamps per frame, one taken before the loop and six by systems inside it, into
 * per-part durations whose medians are read afterwards.
 */
#include "bench/gameplay/FrameStageClock.h"

#include <algorithm>

namespace bench {

namespace {
double Seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}
}  // namespace

FrameStageClock::FrameStageClock(engine::Application& app) : app_(app) {
    using engine::FrameStage;
    // The callbacks hold this, so the clock must stay at its address while the application runs
    // frames.
    app.AddSystem(FrameStage::Input, [this] { Stamp(1); });
    app.AddSystem(FrameStage::FixedStep, [this] { Stamp(2); });  // the last step's stamp stays
    app.AddSystem(FrameStage::Update, [this] { Stamp(3); });
    app.AddSystem(FrameStage::Tweens, [this] { Stamp(4); });
    app.AddSystem(FrameStage::LateUpdate, [this] { Stamp(5); });
    app.AddSystem(FrameStage::Render, [this] { Stamp(6); });
}

void FrameStageClock::RunFrame() {
    Stamp(0);
    app_.RunFrame();
    Clock::time_point end = Clock::now();
    // Without a fixed step, stamp 2 is left from earlier; copying stamp 1 makes that part zero and
    // starts update where input ended.
    if (app_.FixedStepsLastFrame() == 0) stamps_[2] = stamps_[1];
    parts_[Fixed].push_back(Seconds(stamps_[2] - stamps_[1]));
    parts_[Update].push_back(Seconds(stamps_[3] - stamps_[2]));
    parts_[Tweens].push_back(Seconds(stamps_[4] - stamps_[3]));
    parts_[Late].push_back(Seconds(stamps_[5] - stamps_[4]));
    parts_[Render].push_back(Seconds(stamps_[6] - stamps_[5]));
    parts_[Rest].push_back(Seconds(stamps_[1] - stamps_[0]) + Seconds(end - stamps_[6]));
}

double FrameStageClock::Median(Part part) const {
    // Copied because nth_element reorders; 900 samples give sorted index 450, the upper middle.
    std::vector<double> v = parts_[part];
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
    return v[v.size() / 2];
}

}  // namespace bench
