// Number-range parser by hand: 100,000 expressions of each form checked, against a plain
// std::from_chars of the same numbers (the digits of the bounds) in the same run.
#include "bench_util.h"
#include "search/number_range/parser.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

// Compares the number-range parser with plain number conversion, one row for each form of
// expression. Forms builds every expression and its matching digit strings up front, so building
// strings stays out of both timings. For each form, wmain then times CheckNumberRange over the
// expressions and std::from_chars over the digits, and also checks that the parser accepted all of
// them.
constexpr int kCount = 100000;
constexpr int kRounds = 5;

struct Form {
    const char* name;
    std::vector<std::wstring> expressions;
    std::vector<std::string> numbers;  // what a bare conversion reads for the same bounds
};

Form Make(const char* name, std::wstring (*expression)(int), std::vector<std::string> (*numbers)(int)) {
    Form f{name, {}, {}};
    for (int i = 0; i < kCount; ++i) {
        f.expressions.push_back(expression(i));
        // The numbers go into one flat list, several to an expression: an IPv4 range adds eight,
        // so that form holds 800,000 strings.
        for (std::string& n : numbers(i)) f.numbers.push_back(std::move(n));
    }
    return f;
}

std::wstring W(int v) { return std::to_wstring(v); }
std::string N(int v) { return std::to_string(v); }

std::vector<Form> Forms() {
    std::vector<Form> forms;
    forms.push_back(Make("whole numbers [a, b]", [](int i) { return L"[" + W(i) + L", " + W(i + 500) + L"]"; },
                         [](int i) { return std::vector<std::string>{N(i), N(i + 500)}; }));
    forms.push_back(Make("decimals with text before", [](int i) { return L"kg [" + W(i) + L".25, 1e6)"; },
                         [](int i) { return std::vector<std::string>{N(i) + ".25", "1e6"}; }));
    forms.push_back(Make("whole numbers with a step", [](int i) { return L"[" + W(i) + L", 999999, 7]"; },
                         [](int i) { return std::vector<std::string>{N(i), "999999", "7"}; }));
    // For i = 3 the expression is [3,5 , 200000,5 ","], with the decimal comma in quotes at the
    // end; the bare side gets 3.5 and 200000.5, as from_chars reads only a point.
    forms.push_back(Make("decimal comma format", [](int i) { return L"[" + W(i) + L",5 , 200000,5 \",\"]"; },
                         [](int i) { return std::vector<std::string>{N(i) + ".5", "200000.5"}; }));
    // The remainders keep every date real: months run from 1 to 12 and the last day from 10 to 27.
    // For i = 25 the bounds are 2020-2-01 and 2021-12-17.
    forms.push_back(Make(
        "dates with a quoted pattern",
        [](int i) { return L"[2020-" + W(1 + i % 12) + L"-01, 2021-12-" + W(10 + i % 18) + L" \"yyyy-M-dd\"]"; },
        [](int i) { return std::vector<std::string>{"2020", N(1 + i % 12), "01", "2021", "12", N(10 + i % 18)}; }));
    forms.push_back(Make(
        "IPv4 range", [](int i) { return L"[10.0." + W(i % 250) + L".0, 10.0." + W(i % 250) + L".255]"; },
        [](int i) { return std::vector<std::string>{"10", "0", N(i % 250), "0", "10", "0", N(i % 250), "255"}; }));
    forms.push_back(Make("IPv4 CIDR block", [](int i) { return L"192.168." + W(i % 250) + L".0/24"; },
                         [](int i) { return std::vector<std::string>{"192", "168", N(i % 250), "0", "24"}; }));
    // The decimal digits are read as hexadecimal in an address, so 9000 still fits one group and
    // stays below ffff.
    forms.push_back(Make("IPv6 range", [](int i) { return L"[2001:db8::" + W(i % 9000 + 1) + L", 2001:db8::ffff]"; },
                         [](int i) { return std::vector<std::string>{N(i % 9000 + 1), "65535"}; }));
    return forms;
}

}  // namespace

int wmain() {
    CCleanSettings clean;
    ReportHeader("number_range_bench (100,000 expressions of each form)");
    NumberRangeLocale locale;
    wcsncpy(locale.localeName, L"en-US", LOCALE_NAME_MAX_LENGTH);
    for (const Form& f : Forms()) {
        int valid = 0;
        const double ours = MedianMs(kRounds, [&] {
            NumberRangeContext c;
            // Reset in each run, so the count checked below is that of the last run and not a sum
            // over the rounds.
            valid = 0;
            for (const std::wstring& e : f.expressions) valid += CheckNumberRange(c, e, locale) != kRangeInvalid;
        });
        // Volatile, so the compiler can't drop conversions whose results nothing else uses.
        volatile double sink = 0;
        const double bare = MedianMs(kRounds, [&] {
            for (const std::string& n : f.numbers) {
                double v = 0;
                std::from_chars(n.data(), n.data() + n.size(), v);
                sink = sink + v;
            }
        });
        if (valid != kCount) printf("%s: only %d of %d valid\n", f.name, valid, kCount);
        ReportRow(f.name, ours, bare);
    }
    return 0;
}
