// Number-range parser by hand: 100,000 expressions of each form parsed, against a plain
// std::from_chars of the same numbers (the digits of the bounds) in the same run.
#include "bench_util.h"
#include "search/number_range.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

constexpr int kCount = 100000;

struct Form {
    const char* name;
    std::vector<std::wstring> expressions;
    std::vector<std::string> numbers;  // what a bare conversion reads for the same bounds
};

Form Make(const char* name, std::wstring (*expression)(int), std::vector<std::string> (*numbers)(int)) {
    Form f{name, {}, {}};
    for (int i = 0; i < kCount; ++i) {
        f.expressions.push_back(expression(i));
        for (std::string& n : numbers(i)) f.numbers.push_back(std::move(n));
    }
    return f;
}

double BareFromChars(const Form& f) {
    volatile double sink = 0;
    const double start = NowSeconds();
    for (const std::string& n : f.numbers) {
        double v = 0;
        std::from_chars(n.data(), n.data() + n.size(), v);
        sink = sink + v;
    }
    return NowSeconds() - start;
}

double Parse(const Form& f, const NumberRangeLocale& locale, int* valid) {
    NumberRangeContext c;
    *valid = 0;
    const double start = NowSeconds();
    for (const std::wstring& e : f.expressions) *valid += CheckNumberRange(c, e, locale) != kRangeInvalid;
    return NowSeconds() - start;
}

}  // namespace

int wmain() {
    NumberRangeLocale locale;
    wcsncpy(locale.localeName, L"en-US", LOCALE_NAME_MAX_LENGTH);
    std::vector<Form> forms;
    forms.push_back(Make(
        "whole numbers [a, b]", [](int i) { return L"[" + std::to_wstring(i) + L", " + std::to_wstring(i + 500) + L"]"; },
        [](int i) { return std::vector<std::string>{std::to_string(i), std::to_string(i + 500)}; }));
    forms.push_back(Make(
        "decimals with a step-free text", [](int i) { return L"kg [" + std::to_wstring(i) + L".25, 1e6)"; },
        [](int i) { return std::vector<std::string>{std::to_string(i) + ".25", "1e6"}; }));
    forms.push_back(Make(
        "whole numbers with a step", [](int i) { return L"[" + std::to_wstring(i) + L", 999999, 7]"; },
        [](int i) { return std::vector<std::string>{std::to_string(i), "999999", "7"}; }));
    forms.push_back(Make(
        "decimal comma format", [](int i) { return L"[" + std::to_wstring(i) + L",5 , 200000,5 \",\"]"; },
        [](int i) { return std::vector<std::string>{std::to_string(i) + ".5", "200000.5"}; }));
    forms.push_back(Make(
        "dates with a quoted pattern",
        [](int i) {
            return L"[2020-" + std::to_wstring(1 + i % 12) + L"-01, 2021-12-" + std::to_wstring(10 + i % 18) +
                   L" \"yyyy-M-dd\"]";
        },
        [](int i) { return std::vector<std::string>{"2020", std::to_string(1 + i % 12), "01", "2021", "12", std::to_string(10 + i % 18)}; }));
    forms.push_back(Make(
        "IPv4 range", [](int i) { return L"[10.0." + std::to_wstring(i % 250) + L".0, 10.0." + std::to_wstring(i % 250) + L".255]"; },
        [](int i) { return std::vector<std::string>{"10", "0", std::to_string(i % 250), "0", "10", "0", std::to_string(i % 250), "255"}; }));
    forms.push_back(Make(
        "IPv4 CIDR block", [](int i) { return L"192.168." + std::to_wstring(i % 250) + L".0/24"; },
        [](int i) { return std::vector<std::string>{"192", "168", std::to_string(i % 250), "0", "24"}; }));
    forms.push_back(Make(
        "IPv6 range", [](int i) { return L"[2001:db8::" + std::to_wstring(i % 9000 + 1) + L", 2001:db8::ffff]"; },
        [](int i) { return std::vector<std::string>{std::to_string(i % 9000 + 1), "65535"}; }));
    printf("%d expressions of each form, parsed against std::from_chars of their numbers\n", kCount);
    for (const Form& f : forms) {
        int valid = 0;
        Parse(f, locale, &valid);  // warm
        const double ours = Parse(f, locale, &valid);
        const double bare = BareFromChars(f);
        printf("%-34s %8.1f ms  from_chars %7.2f ms  ratio %7.1fx  (%d valid)\n", f.name, ours * 1e3, bare * 1e3,
               bare > 0 ? ours / bare : 0.0, valid);
    }
    return 0;
}
