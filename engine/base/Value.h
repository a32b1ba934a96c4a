// A dynamic value: null, bool, integer, real, string, array or dictionary. Property lists
// (sprite sheets, particle definitions) parse into it, and the game's spawn records use it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Value;
using ValueArray = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Int, Real, String, Array, Map };

    Value() = default;
    Value(bool b) : m_data(b) {}
    Value(int i) : m_data(static_cast<long long>(i)) {}
    Value(long long i) : m_data(i) {}
    Value(double d) : m_data(d) {}
    Value(float d) : m_data(static_cast<double>(d)) {}
    Value(const char* s) : m_data(std::string(s)) {}
    Value(std::string s) : m_data(std::move(s)) {}
    Value(ValueArray a) : m_data(std::make_shared<ValueArray>(std::move(a))) {}
    Value(ValueMap m) : m_data(std::make_shared<ValueMap>(std::move(m))) {}

    Type type() const { return static_cast<Type>(m_data.index()); }
    bool isNull() const { return type() == Type::Null; }

    // Conversions are lenient: numbers from strings ("12", "1.5", "true"), 0 / "" when absent.
    // asInt stops at INT_MIN / INT_MAX and gives 0 for NaN; asFloat stops at +-FLT_MAX.
    bool asBool() const;
    int asInt() const;
    double asDouble() const;
    float asFloat() const;
    std::string asString() const;

    // Empty containers when the value is of another type.
    const ValueArray& asArray() const;
    const ValueMap& asMap() const;
    ValueArray& asArray();
    ValueMap& asMap();

    // Map lookup; a null value when absent or when this is not a map.
    const Value& operator[](const std::string& key) const;
    bool has(const std::string& key) const;

private:
    std::variant<std::monostate, bool, long long, double, std::string, std::shared_ptr<ValueArray>,
                 std::shared_ptr<ValueMap>>
        m_data;
};

} // namespace engine
