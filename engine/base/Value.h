#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace ax {

class Value;

using ValueVector = std::vector<Value>;
using ValueMap = std::unordered_map<std::string, Value>;
// Raw bytes, as a property list's <data> element carries them.
using ValueData = std::vector<uint8_t>;

// A tagged value: what property lists, level files and scripted settings are read into.
//
// The as*() conversions are lenient on purpose (game data is written by hand and by tools that
// disagree about types): "12" reads as 12, 1.7 as 1, "true" as true, a number as its decimal
// text. A conversion that has no sensible answer yields 0, false, "" or an empty container,
// never an exception.
class Value {
public:
    enum class Type { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP, DATA };

    static const Value Null;

    Value();
    Value(bool v);
    Value(int v);
    // Other integer types (sizes, 64-bit counters): an int when the value fits, else a double,
    // so that no overload ambiguity or silent wrap-around reaches callers.
    template <std::integral T>
        requires(!std::same_as<T, bool> && !std::same_as<T, int>)
    Value(T v) : Value(fitsInt(v) ? Value(static_cast<int>(v)) : Value(static_cast<double>(v))) {}
    Value(float v);
    Value(double v);
    // Without this overload a string literal would silently become a bool.
    Value(const char* v);
    Value(std::string v);
    Value(std::string_view v);
    Value(ValueVector v);
    Value(ValueMap v);
    static Value fromData(ValueData bytes);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const;
    bool isNull() const { return getType() == Type::NONE; }

    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;

    // The held container, or a shared empty one when this value holds something else.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueData& asData() const;

    // Mutable access. A null value becomes an empty container first, so nested structures can
    // be built in place (map["a"].asValueMap()["b"] = 1). A value of another type is left alone
    // and a scratch container is returned instead, whose contents are discarded.
    ValueVector& asValueVector();
    ValueMap& asValueMap();

    void clear();

    // Equal when both hold the same type and the same contents.
    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    template <typename T>
    static constexpr bool fitsInt(T v) {
        return std::in_range<int>(v);
    }

    // Containers of Value live on the heap so that Value can hold them while still incomplete;
    // Box gives them value semantics (deep copy, content equality).
    template <typename T>
    class Box {
    public:
        explicit Box(T v) : p_(std::make_unique<T>(std::move(v))) {}
        Box(const Box& o) : p_(std::make_unique<T>(*o.p_)) {}
        Box(Box&&) noexcept = default;
        Box& operator=(const Box& o) {
            if (this != &o) {
                p_ = std::make_unique<T>(*o.p_);
            }
            return *this;
        }
        Box& operator=(Box&&) noexcept = default;
        T& get() const { return *p_; }
        bool operator==(const Box& o) const { return *p_ == *o.p_; }

    private:
        std::unique_ptr<T> p_;
    };

    using Storage = std::variant<std::monostate, bool, int, float, double, std::string,
                                 Box<ValueVector>, Box<ValueMap>, Box<ValueData>>;
    Storage v_;
};

}  // namespace ax
