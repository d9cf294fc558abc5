// Address conversions shared by the range parser and the number range dialog.
#pragma once
#include "search/number_range/parser.h"
#include <string>
#include <string_view>

// An address as the number ranges compare it: IPv4 in host order, IPv6 as one big-endian number.
struct RangeAddress {
    uint32_t v4 = 0;
    uint128 v6 = 0;
};
// The system's conversion of the text (family kIpV4 or kIpV6); false when it rejects it.
bool AddressFromText(std::wstring_view text, int family, RangeAddress* out);
std::wstring AddressToText(int family, const RangeAddress& address);
// The prefix length when [lower, upper] is exactly one CIDR block of a bits-wide space
// (the whole space included), else -1.
int CidrBlockLength(uint128 lower, uint128 upper, int bits);
