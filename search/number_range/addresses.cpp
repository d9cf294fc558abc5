// IP addresses in range expressions: recognising their text, and converting between text,
// address bytes and the numbers that ranges compare.
#include <winsock2.h>
#include <ws2tcpip.h>

#include "search/number_range/parser.h"
#include "search/number_range/addresses.h"

namespace {

// One more than the longest accepted text, so a run of 40 or more characters shows up as overlong
// and is refused, not cut at 39.
constexpr size_t kIpv6MaxScan = 40;
// Eight groups of four digits with seven colons make 39 characters; the minimum of 3 admits ::1
// but not a bare ::.
constexpr size_t kIpv6MinChars = 3, kIpv6MaxChars = 39;
constexpr int kIpv6MinColons = 2, kIpv6MaxColons = 7;
constexpr size_t kIpv6GroupDigits = 4;

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsHex(wchar_t c) { return IsDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F'); }
bool Digit(const wchar_t* p, const wchar_t* end) { return p < end && IsDigit(*p); }

// 0 to 255 without leading zeros; the end of the octet or null.
const wchar_t* ScanIPv4Octet(const wchar_t* p, const wchar_t* end) {
    // The first digit decides how many more may follow. Each branch takes what still fits and then
    // refuses if another digit stands there, so 25 ends after two digits, 255 after three, and 256
    // or 300 gives null rather than a shorter octet.
    if (p >= end || !IsDigit(*p)) return nullptr;
    const wchar_t c = *p++;
    if (c == L'0') return Digit(p, end) ? nullptr : p;
    if (c == L'1') {
        if (Digit(p, end)) ++p;
        if (Digit(p, end)) ++p;
        return Digit(p, end) ? nullptr : p;
    }
    if (c == L'2') {
        if (p < end && *p >= L'0' && *p <= L'4') {
            ++p;
            if (Digit(p, end)) ++p;
        } else if (p < end && *p == L'5') {
            ++p;
            if (p < end && *p >= L'0' && *p <= L'5') ++p;
        } else if (Digit(p, end)) {
            ++p;
        }
        return Digit(p, end) ? nullptr : p;
    }
    if (Digit(p, end)) ++p;
    return Digit(p, end) ? nullptr : p;
}

const wchar_t* ScanIPv4(const wchar_t* p, const wchar_t* end) {
    for (int i = 0; i < 4; ++i) {
        if (i > 0) {
            if (p >= end || *p != L'.') return nullptr;
            ++p;
        }
        p = ScanIPv4Octet(p, end);
        if (!p) return nullptr;
    }
    if (p < end && (IsDigit(*p) || *p == L'.')) return nullptr;
    return p;
}

// Takes the whole run of hex digits and colons first, then checks its shape, so an address never
// ends in the middle of such a run. 2001:db8::1 passes with three colons and one double colon.
const wchar_t* ScanIPv6(const wchar_t* start, const wchar_t* end) {
    const wchar_t* p = start;
    while (p < end && static_cast<size_t>(p - start) < kIpv6MaxScan && (IsHex(*p) || *p == L':')) ++p;
    const size_t length = static_cast<size_t>(p - start);
    if (length < kIpv6MinChars || length > kIpv6MaxChars) return nullptr;
    int colons = 0, doubles = 0, run = 0;
    size_t groupDigits = 0;
    const wchar_t* groupStart = start;
    for (const wchar_t* q = start; q < p; ++q) {
        if (*q == L':') {
            ++colons;
            if (++run == 3) return nullptr;
            if (run == 2) ++doubles;
            groupDigits = 0;
            groupStart = q + 1;
            continue;
        }
        run = 0;
        if (++groupDigits > kIpv6GroupDigits) return nullptr;
        if (groupDigits == 2 && *groupStart == L'0') return nullptr;  // a leading zero
    }
    if (doubles > 1 || colons < kIpv6MinColons || colons > kIpv6MaxColons) return nullptr;
    // Without a double colon nothing is abbreviated, so all eight groups, and hence seven colons,
    // must be there.
    if (doubles == 0 && colons != kIpv6MaxColons) return nullptr;
    return p;
}

}  // namespace

// Returns the end of the address and sets family; when neither form fits, the result is start
// itself with kIpNone, so family tells the outcome.
const wchar_t* IdentifyIpAddress(const wchar_t* start, const wchar_t* end, int* family) {
    if (const wchar_t* p = ScanIPv4(start, end)) {
        *family = kIpV4;
        return p;
    }
    if (const wchar_t* p = ScanIPv6(start, end)) {
        *family = kIpV6;
        return p;
    }
    *family = kIpNone;
    return start;
}

bool AddressFromText(std::wstring_view text, int family, RangeAddress* out) {
    wchar_t buf[64];
    // The view need not end in a zero but InetPtonW needs one, so the text is copied and must
    // leave room for it.
    if (text.size() >= 64) return false;
    text.copy(buf, text.size());
    buf[text.size()] = 0;
    if (family == kIpV4) {
        IN_ADDR a{};
        if (InetPtonW(AF_INET, buf, &a) != 1) return false;
        const uint8_t* b = reinterpret_cast<const uint8_t*>(&a);
        out->v4 = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
        return true;
    }
    if (family == kIpV6) {
        IN6_ADDR a{};
        if (InetPtonW(AF_INET6, buf, &a) != 1) return false;
        uint128 v = 0;
        for (int i = 0; i < 16; ++i) v = (v << 8) | a.s6_addr[i];
        out->v6 = v;
        return true;
    }
    return false;
}

std::wstring AddressToText(int family, const RangeAddress& address) {
    wchar_t buf[64] = {};
    if (family == kIpV4) {
        IN_ADDR a{};
        uint8_t* b = reinterpret_cast<uint8_t*>(&a);
        for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>(address.v4 >> (24 - 8 * i));
        if (!InetNtopW(AF_INET, &a, buf, 64)) return std::wstring();
    } else {
        // Every family other than kIpV4 is written as IPv6.
        IN6_ADDR a{};
        for (int i = 0; i < 16; ++i) a.s6_addr[i] = static_cast<uint8_t>(address.v6 >> (120 - 8 * i));
        if (!InetNtopW(AF_INET6, &a, buf, 64)) return std::wstring();
    }
    return buf;
}

int CidrBlockLength(uint128 lower, uint128 upper, int bits) {
    const uint128 span = upper - lower;  // addresses in the block minus one
    if (bits == 128 && lower == 0 && span == ~uint128{0}) return 0;  // the whole space: the count has no room
    const uint128 size = span + 1;
    if ((size & (size - 1)) != 0) return -1;
    int k = 0;
    while ((uint128{1} << k) != size) ++k;
    if ((lower & (size - 1)) != 0) return -1;
    return bits - k;
}
