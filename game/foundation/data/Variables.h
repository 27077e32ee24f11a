#pragma once
#include <string>

#include "engine/core/Curve.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Asset.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

// Shared variables: data assets holding one public Value. Every holder of the asset sees the same
// value at once; run-time values are not persisted (each run starts from the content's value).

class BoolVariable : public engine::Asset {
public:
    bool Value = false;
    template <class V>
    void Describe(V& v) {
        v("Value", Value);
    }
};

class IntVariable : public engine::Asset {
public:
    int Value = 0;
    template <class V>
    void Describe(V& v) {
        v("Value", Value);
    }
};

class FloatVariable : public engine::Asset {
public:
    float Value = 0;
    template <class V>
    void Describe(V& v) {
        v("Value", Value);
    }
};

class StringVariable : public engine::Asset {
public:
    std::string Value;
    template <class V>
    void Describe(V& v) {
        v("Value", Value);
    }
};

class Vector3Variable : public engine::Asset {
public:
    engine::Vector3 Value;
    template <class V>
    void Describe(V& v) {
        v("Value", Value);
    }
};

class CurveVariable : public engine::Asset {
public:
    engine::Curve Value;
    template <class V>
    void Describe(V& v) {
        v("Value", Value);
    }
};

/// A scene object shared at run time (the held object). Content cannot name a scene object from an
/// asset, so it always starts as none; a destroyed object reads as none.
class SceneObjectVariable : public engine::Asset {
public:
    engine::Ref<engine::SceneObject> Value;
    template <class V>
    void Describe(V&) {}
};
