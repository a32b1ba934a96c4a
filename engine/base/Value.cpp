#include "engine/base/Value.h"

#include <cfloat> // FLT_MAX
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
const Value kNull;
const ValueArray kEmptyArray;
const ValueMap kEmptyMap;

// Numbers outside int stop at its ends, and NaN (which has no integer) gives 0, so a value from
// a damaged or hostile file never converts with undefined behaviour.
int clampToInt(long long v) {
    return v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : static_cast<int>(v);
}
int clampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
    if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
    return static_cast<int>(v);
}
} // namespace

bool Value::asBool() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(m_data);
    case Type::Int: return std::get<long long>(m_data) != 0;
    case Type::Real: return std::get<double>(m_data) != 0;
    case Type::String: {
        const std::string& s = std::get<std::string>(m_data);
        return s == "true" || s == "TRUE" || s == "yes" || std::atof(s.c_str()) != 0;
    }
    default: return false;
    }
}

int Value::asInt() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(m_data) ? 1 : 0;
    case Type::Int: return clampToInt(std::get<long long>(m_data));
    case Type::Real: return clampToInt(std::get<double>(m_data));
    case Type::String: return clampToInt(std::atof(std::get<std::string>(m_data).c_str()));
    default: return 0;
    }
}

float Value::asFloat() const {
    const double v = asDouble();
    // Finite doubles beyond float's range have no float; infinities and NaN carry over.
    if (v > FLT_MAX && !std::isinf(v)) return FLT_MAX;
    if (v < -FLT_MAX && !std::isinf(v)) return -FLT_MAX;
    return static_cast<float>(v);
}

double Value::asDouble() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(m_data) ? 1 : 0;
    case Type::Int: return static_cast<double>(std::get<long long>(m_data));
    case Type::Real: return std::get<double>(m_data);
    case Type::String: return std::atof(std::get<std::string>(m_data).c_str());
    default: return 0;
    }
}

std::string Value::asString() const {
    switch (type()) {
    case Type::Bool: return std::get<bool>(m_data) ? "true" : "false";
    case Type::Int: return std::to_string(std::get<long long>(m_data));
    case Type::Real: {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%g", std::get<double>(m_data));
        return buf;
    }
    case Type::String: return std::get<std::string>(m_data);
    default: return {};
    }
}

const ValueArray& Value::asArray() const {
    return type() == Type::Array ? *std::get<std::shared_ptr<ValueArray>>(m_data) : kEmptyArray;
}
const ValueMap& Value::asMap() const {
    return type() == Type::Map ? *std::get<std::shared_ptr<ValueMap>>(m_data) : kEmptyMap;
}
// Mutable access turns the value into a container of that kind and un-shares it first
// (copy on write), so copies of a Value never alias.
ValueArray& Value::asArray() {
    if (type() != Type::Array) m_data = std::make_shared<ValueArray>();
    auto& p = std::get<std::shared_ptr<ValueArray>>(m_data);
    if (p.use_count() > 1) p = std::make_shared<ValueArray>(*p);
    return *p;
}
ValueMap& Value::asMap() {
    if (type() != Type::Map) m_data = std::make_shared<ValueMap>();
    auto& p = std::get<std::shared_ptr<ValueMap>>(m_data);
    if (p.use_count() > 1) p = std::make_shared<ValueMap>(*p);
    return *p;
}

const Value& Value::operator[](const std::string& key) const {
    const ValueMap& map = asMap();
    auto it = map.find(key);
    return it == map.end() ? kNull : it->second;
}

bool Value::has(const std::string& key) const { return asMap().count(key) != 0; }

} // namespace engine
