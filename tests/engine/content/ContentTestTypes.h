#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Color.h"
#include "engine/core/Curve.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldVisitor.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace contenttest {

enum class Side { Player, Enemy };

/// A shared value asset.
class NumberVariable : public engine::Asset {
public:
    float Value = 0;
    template <class V>
    void Describe(V& v) {
        v("Value", Value);
    }
};

/// Derived from NumberVariable, to check searches by base class.
class LimitedNumberVariable : public NumberVariable {
public:
    float Limit = 0;
    template <class V>
    void Describe(V& v) {
        NumberVariable::Describe(v);
        v("Limit", Limit);
    }
};

/// An asset that refers to another asset.
class Settings : public engine::Asset {
public:
    engine::Ref<NumberVariable> speed;
    std::string title;
    template <class V>
    void Describe(V& v) {
        v("speed", speed);
        v("title", title);
    }
};

/// An asset whose parts are read when first used.
class Chapters : public engine::Asset {
public:
    std::vector<engine::LazyRef<NumberVariable>> parts;
    template <class V>
    void Describe(V& v) {
        v("parts", parts);
    }
};

struct Range {
    float min = 0;
    float max = 0;
    template <class V>
    void Describe(V& v) {
        v("min", min);
        v("max", max);
    }
};

/// Every kind of field content can set, and every kind of reference.
class Everything : public engine::Component {
public:
    bool _flag = false;
    int _count = 0;
    float _speed = 0;
    double _precise = 0;
    std::string _label;
    Side _side = Side::Player;
    engine::Vector2 _size;
    engine::Vector3 _offset;
    engine::Vector4 _tint4;
    engine::Color _color;
    engine::Quaternion _turn;
    engine::Curve _curve;
    engine::LayerMask _mask;
    std::vector<int> _numbers;
    std::vector<bool> _switches;
    std::vector<Range> _ranges;
    Range _range;
    engine::Ref<engine::SceneObject> _target;
    engine::Ref<engine::Transform> _point;
    engine::Ref<Everything> _peer;
    std::vector<engine::Ref<engine::SceneObject>> _list;
    engine::Ref<NumberVariable> _shared;
    engine::Ref<engine::Template> _spawn;

    template <class V>
    void Describe(V& v) {
        v("_flag", _flag);
        v("_count", _count);
        v("_speed", _speed);
        v("_precise", _precise);
        v("_label", _label);
        v("_side", _side);
        v("_size", _size);
        v("_offset", _offset);
        v("_tint4", _tint4);
        v("_color", _color);
        v("_turn", _turn);
        v("_curve", _curve);
        v("_mask", _mask);
        v("_numbers", _numbers);
        v("_switches", _switches);
        v("_ranges", _ranges);
        v("_range", _range);
        v("_target", _target);
        v("_point", _point);
        v("_peer", _peer);
        v("_list", _list);
        v("_shared", _shared);
        v("_spawn", _spawn);
    }
};

/// Writes its hooks into a journal, named by its object and its tag field.
class Journal : public engine::Component {
public:
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    std::string _note;
    engine::Ref<engine::SceneObject> _seen;
    template <class V>
    void Describe(V& v) {
        v("_note", _note);
        v("_seen", _seen);
    }
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }

private:
    void Write(const char* hook) {
        // Fields are set before the first hook; a reference resolved in the copy is visible already.
        Lines().push_back(std::string(hook) + " " + GetSceneObject().Name() + " " + _note +
                          (_seen ? " sees " + _seen->Name() : ""));
    }
};

/// Counts how often its data rules are asked, which only the check by building does; a negative `_size`
/// breaks them.
class Checked : public engine::Component {
public:
    static int& Asked() {
        static int asked = 0;
        return asked;
    }
    int _size = 0;
    template <class V>
    void Describe(V& v) {
        v("_size", _size);
    }
    void BrokenDataRules(std::vector<std::string>& out) const override {
        ++Asked();
        if (_size < 0) out.push_back("_size is negative");
    }
};

/// Registers the classes above (idempotent).
void RegisterTestTypes();

}  // namespace contenttest

SPLAT_ENUM_NAMES(contenttest::Side,
                 {{"Player", contenttest::Side::Player}, {"Enemy", contenttest::Side::Enemy}});
