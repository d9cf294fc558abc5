// A fuzz target feeds one input to one loader of stored or foreign data and checks what comes
// out. Each target is a file of its own under fuzz/targets/ that registers itself:
//
//     namespace {
//     void Seeds(FuzzSeeds& seeds) { ... the library's own writers make files, seeds.Add(bytes) }
//     void Run(FuzzInput in, FuzzResult& r) { ... load in; r.Accept() when it loaded; r.Fail(...) }
//     const FuzzTargetRegistration g_target{{"macro_headers", "macro file headers", &Seeds, &Run}};
//     }
//
// Crashes and hangs are caught by the driver; a target reports what it can check itself: a
// failed round trip (a valid save then a load must give back the same data) or a result that
// breaks the loader's contract. Inputs come from mutations of the seeds and of inputs that
// loaded; they are at most kMaxFuzzInput bytes. Every allocation of operator new ends at a
// guard page and freed blocks stay unmapped for a while, so overruns and use after free fault
// at once.
//
// A target runs in a process of its own whose folder holds nothing but its program: settings
// are in INI mode beside it and its data folder is "AppData" there.
#pragma once
#include <stddef.h>
#include <stdint.h>
#include <string>
#include <vector>

constexpr size_t kMaxFuzzInput = 1 << 20;

struct FuzzInput {
    const uint8_t* data;
    size_t size;
};

class FuzzResult {
public:
    // The input loaded as valid data: it joins the inputs that later ones are made from.
    void Accept() { accepted_ = true; }
    // A check failed; the first failure of an input is kept with the input.
    void Fail(const std::string& what) {
        if (failure_.empty()) failure_ = what;
    }
    bool Accepted() const { return accepted_; }
    const std::string& Failure() const { return failure_; }

private:
    bool accepted_ = false;
    std::string failure_;
};

class FuzzSeeds {
public:
    void Add(std::vector<uint8_t> bytes) { seeds_.push_back(std::move(bytes)); }
    void Add(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        seeds_.emplace_back(p, p + size);
    }
    // Byte strings the mutations insert or write over the input (names, markers, escapes).
    void AddToken(std::vector<uint8_t> token) { tokens_.push_back(std::move(token)); }
    void AddToken(const std::string& token) { tokens_.emplace_back(token.begin(), token.end()); }
    void AddToken(const std::wstring& token) {
        const auto* p = reinterpret_cast<const uint8_t*>(token.data());
        tokens_.emplace_back(p, p + token.size() * sizeof(wchar_t));
    }
    const std::vector<std::vector<uint8_t>>& Seeds() const { return seeds_; }
    const std::vector<std::vector<uint8_t>>& Tokens() const { return tokens_; }

private:
    std::vector<std::vector<uint8_t>> seeds_;
    std::vector<std::vector<uint8_t>> tokens_;
};

struct FuzzTarget {
    const char* name;  // as tools/fuzz.sh takes it
    const char* what;  // what it loads, for --list
    void (*seeds)(FuzzSeeds&);
    void (*run)(FuzzInput, FuzzResult&);
    // Why the target stays below kBriskInputsPerSecond, for the table's line (null: it does not).
    const char* slowBecause = nullptr;
};

// The rate a target is expected to reach unless it says why not.
constexpr double kBriskInputsPerSecond = 10000;

struct FuzzTargetRegistration {
    explicit FuzzTargetRegistration(const FuzzTarget& target);
};
const std::vector<FuzzTarget>& AllFuzzTargets();
const FuzzTarget* FindFuzzTarget(const char* name);
