// The flag constants of the host's macro language for its find functions, with a line of
// description each. Built when the module loads, destroyed when it unloads; the values are
// macro-language values, not SearchFlags bits.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>

struct FindFlagName {
    std::string name;
    std::string description;
    int64_t value = 0;
};

class CFindFlagNames {
public:
    static constexpr size_t kRows = 9;
    CFindFlagNames();
    ~CFindFlagNames() = default;
    CFindFlagNames(const CFindFlagNames&) = delete;
    CFindFlagNames& operator=(const CFindFlagNames&) = delete;

    const FindFlagName* Rows() const { return rows_; }
    // True when the framework's module object already stood when the table was built.
    bool BuiltAfterFramework() const { return builtAfterFramework_; }

private:
    FindFlagName rows_[kRows];  // destroyed in reverse order, as arrays are
    bool builtAfterFramework_;
};

const CFindFlagNames& FindFlagNames();
