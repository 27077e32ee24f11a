/*
 * Formats numbers and text for display, rounds to integers and powers of two, measures the view of
 * an orthographic camera and describes objects through their registered class. Currency text
 * starts from a table row found by code: Digits builds the unsigned number with the row's
 * separators, then ToCurrencyString adds sign, symbol and gap. DescribeAsRegistered reports
 * whether it visited the fields, which lets ReadFields in the header fall back to the type's own
 * Describe.
 */
#include "game/foundation/util/ExtensionMethods.h"

#include <cctype>
#include <climits>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeRegistry.h"

namespace {
struct CurrencyFormat {
    const char* code;
    const char* symbol;
    bool symbolFirst;
    bool spaceBetween;
    char group;  // 0: no grouping
    char decimal;
    int decimals;
};

// The usual format of the first region using each code (a subset of the world's currencies).
constexpr CurrencyFormat kCurrencies[] = {
    {"USD", "$", true, false, ',', '.', 2},
    {"EUR", "\xe2\x82\xac", false, true, '.', ',', 2},
    {"GBP", "\xc2\xa3", true, false, ',', '.', 2},
    {"JPY", "\xc2\xa5", true, false, ',', '.', 0},
    {"CNY", "\xc2\xa5", true, false, ',', '.', 2},
    {"INR", "\xe2\x82\xb9", true, false, ',', '.', 2},
    {"RUB", "\xe2\x82\xbd", false, true, ' ', ',', 2},
    {"BRL", "R$", true, true, '.', ',', 2},
    {"CAD", "$", true, false, ',', '.', 2},
    {"AUD", "$", true, false, ',', '.', 2},
    {"CHF", "CHF", true, true, '\'', '.', 2},
    {"SEK", "kr", false, true, ' ', ',', 2},
    {"NOK", "kr", true, true, ' ', ',', 2},
    {"DKK", "kr.", false, true, '.', ',', 2},
    {"PLN", "z\xc5\x82", false, true, ' ', ',', 2},
    {"KRW", "\xe2\x82\xa9", true, false, ',', '.', 0},
    {"TRY", "\xe2\x82\xba", true, false, '.', ',', 2},
    {"MXN", "$", true, false, ',', '.', 2},
};

std::string Digits(double amount, int decimals, char group, char decimal) {
    double scale = std::pow(10.0, decimals);
    // Rounding to whole minor units before the split lets a carry reach the whole part: 1.999 with
    // 2 decimals is 200 units, so 2 and 0. The sign is dropped here and left to the caller.
    long long units = std::llround(std::fabs(amount) * scale);
    long long whole = units / static_cast<long long>(scale);
    long long fraction = units % static_cast<long long>(scale);
    std::string wholeText = std::to_string(whole);
    std::string out;
    for (size_t i = 0; i < wholeText.size(); ++i) {
        // A separator goes in when the digits still to come are a multiple of three: in "1234"
        // that is at i = 1, giving "1,234".
        if (group && i > 0 && (wholeText.size() - i) % 3 == 0) out += group;
        out += wholeText[i];
    }
    if (decimals > 0) {
        std::string f = std::to_string(fraction);
        out += decimal;
        // Zeros on the left keep the fraction's place value: 5 units with 2 decimals become "05".
        out += std::string(static_cast<size_t>(decimals) - f.size(), '0') + f;
    }
    return out;
}
}  // namespace

std::string ExtensionMethods::ToGuiString(float value) {
    return engine::Format("{0:N1}", value);
}

std::string ExtensionMethods::RemoveFirstLines(const std::string& text, int linesToRemoveNum) {
    std::vector<std::string> lines;
    std::string current;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            // Empty pieces are never stored, so "\r\n" acts as one break and blank lines don't
            // count towards linesToRemoveNum.
            if (!current.empty()) lines.push_back(std::move(current));
            // A moved-from string has no specified content, so it is cleared before reuse.
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty()) lines.push_back(std::move(current));
    std::string out;
    // A negative count removes nothing; one past the end gives an empty text.
    for (size_t i = static_cast<size_t>(std::max(linesToRemoveNum, 0)); i < lines.size(); ++i) {
        if (!out.empty()) out += '\n';
        out += lines[i];
    }
    return out;
}

int ExtensionMethods::RoundToInt(float value) {
    float floor = std::floor(value);
    float diff = value - floor;
    // On an exact half only an odd floor moves up: 2.5 stays 2, 3.5 becomes 4, and -2.5 has floor
    // -3 and becomes -2.
    if (diff > 0.5f || (diff == 0.5f && std::fmod(floor, 2.0f) != 0)) floor += 1;
    return static_cast<int>(floor);
}
int ExtensionMethods::CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}
int ExtensionMethods::FloorToInt(float value) {
    return static_cast<int>(std::floor(value));
}

int ExtensionMethods::CeilPower2(int value) {
    if (value < 2) return 1;
    // Above 2^30 the doubling below would overflow int before reaching value.
    SPLAT_ASSERT(value <= (1 << 30), "CeilPower2 beyond the largest int power of two");
    int power = 1;
    while (power < value) power <<= 1;
    return power;
}

int ExtensionMethods::FloorPower2(int value) {
    if (value <= 0) return 1;
    // Comparing with value / 2 keeps the doubling from passing value or overflowing: for 100, 32
    // <= 50 gives 64, and 64 <= 50 stops.
    int power = 1;
    while (power <= value / 2) power <<= 1;
    return power;
}

std::string ExtensionMethods::ToCurrencyString(double amount, const std::string& isoCurrencyCode) {
    std::string code;
    // toupper is undefined for negative char values, hence the unsigned char step.
    for (char c : isoCurrencyCode) code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const CurrencyFormat& f : kCurrencies) {
        if (code != f.code) continue;
        std::string number = Digits(amount, f.decimals, f.group, f.decimal);
        // Uses the same rounding as Digits, so -0.004 in USD shows as "$0.00" without a minus
        // sign.
        bool zero = std::llround(std::fabs(amount) * std::pow(10.0, f.decimals)) == 0;
        std::string sign = amount < 0 && !zero ? "-" : "";
        // A UTF-8 no-break space keeps the symbol and number on one line.
        std::string gap = f.spaceBetween ? "\xc2\xa0" : "";
        return f.symbolFirst ? sign + f.symbol + gap + number : sign + number + gap + f.symbol;
    }
    return engine::Format("{0:N2}", amount);
}

engine::Bounds ExtensionMethods::GetOrthographicBounds(const engine::Camera& camera) {
    float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    float height = camera.orthographicSize * 2;
    // Extents are half sizes: orthographic size 5 on a 1080 x 1920 screen gives 2.8125 by 5.
    engine::Bounds bounds{camera.GetTransform().Position(),
                          engine::Vector3{aspect * height, height, 0} * 0.5f};
    bounds.extents.z = 100;
    return bounds;
}

bool ExtensionMethods::DescribeAsRegistered(engine::Object& source, engine::FieldVisitor& visitor) {
    const char* className = nullptr;
    if (auto* component = dynamic_cast<engine::Component*>(&source))
        className = component->ClassName();
    else if (auto* asset = dynamic_cast<engine::Asset*>(&source))
        className = asset->ClassName();
    if (!className || !*className) return false;
    const engine::TypeInfo* type = engine::TypeRegistry::Find(className);
    if (!type || !type->describe) return false;
    type->describe(&source, visitor);
    return true;
}
