#pragma once
// Where a model holds enumeration values that the writers will refuse, so
// that their log lines can name the element they belong to.
#include <cstddef>
#include <string>
#include <vector>

namespace NMDX40 {
class VMdxElement;
}

namespace NMdx40To30 {

struct VInvalidEnumValue {
    std::string member;   // the model member ("Month")
    std::string type;     // its enumeration ("Month")
    std::string element;  // the XML name of the object holding it ("DATE")
    unsigned int line = 0;  // where that object was read; 0 when built in code
};

// Every enumeration value at or above its enumeration's count, in model order.
std::vector<VInvalidEnumValue> FindInvalidEnumValues(const NMDX40::VMdxElement& root);

// Matches the writers' log lines with the values found: each line names a
// member and its type, and takes the first value of that pair not named yet
// (the writers meet the values in model order).
class VInvalidEnumLocator {
public:
    explicit VInvalidEnumLocator(std::vector<VInvalidEnumValue> values) : mValues(std::move(values)) {}
    // The value an "Invalid Enum Value : 'member' of type 'type'" line is about; null when none is left.
    const VInvalidEnumValue* Locate(const std::string& message);

private:
    std::vector<VInvalidEnumValue> mValues;
    std::vector<bool> mNamed;
};

} // namespace NMdx40To30
