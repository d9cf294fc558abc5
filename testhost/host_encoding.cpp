/*
 * Turns file bytes into UTF-16 text and text back into bytes, and counts what a conversion loses.
 * DecodeHostText and EncodeHostText first normalize the encoding value with Resolved, then hand
 * the work to one routine per kind of encoding. Those routines report losses through Unreadable
 * and Unfit, which keep a count and the place of the first. Code pages are converted whole by the
 * system first and, when that shows a loss, again character by character, because the system tells
 * that something was lost but not where. No state is kept between calls.
 */
#include "host_encoding.h"

#include <string.h>
#include <wchar.h>

namespace {

constexpr wchar_t kReplacement = 0xFFFD;

// compare cuts the range to what bytes holds, so an input shorter than the prefix is unequal
// rather than an error. strlen ends at a zero byte, so a prefix cannot contain one.
bool StartsWith(const std::string& bytes, const char* prefix) { return bytes.compare(0, strlen(prefix), prefix) == 0; }

// The position is taken before U+FFFD is appended, so it is the index of that mark in text; npos
// means none so far. A U+FFFD that the file itself contains is not counted.
void Unreadable(HostDecoded* d) {
    if (d->firstUnreadable == std::wstring::npos) d->firstUnreadable = d->text.size();
    ++d->unreadable;
    d->text += kReplacement;
}

// at is an index into the text being encoded, not into the bytes produced.
void Unfit(HostEncoded* e, size_t at) {
    if (e->firstUnfit == std::wstring::npos) e->firstUnfit = at;
    ++e->unfit;
}

void PutCodePoint(std::wstring* out, uint32_t cp) {
    // wchar_t is 16 bits here, so higher code points need a surrogate pair: 0x1F600 less 0x10000
    // is 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits 0x200 give DE00.
    if (cp >= 0x10000) {
        cp -= 0x10000;
        *out += static_cast<wchar_t>(0xD800 + (cp >> 10));
        *out += static_cast<wchar_t>(0xDC00 + (cp & 0x3FF));
    } else {
        *out += static_cast<wchar_t>(cp);
    }
}

// UTF-8 read by hand: each byte that does not start or continue a valid sequence (overlong
// forms and surrogates included) is one unreadable character.
HostDecoded DecodeUtf8(const std::string& s) {
    HostDecoded d;
    d.text.reserve(s.size());
    size_t i = StartsWith(s, "\xEF\xBB\xBF") ? 3 : 0;
    while (i < s.size()) {
        const auto b = static_cast<uint8_t>(s[i]);
        if (b < 0x80) {
            d.text += static_cast<wchar_t>(b);
            ++i;
            continue;
        }
        const size_t n = b >= 0xF0 && b <= 0xF4 ? 4 : b >= 0xE0 ? 3 : b >= 0xC2 && b < 0xE0 ? 2 : 0;
        uint32_t cp = n == 4 ? b & 0x07u : n == 3 ? b & 0x0Fu : b & 0x1Fu;
        size_t k = 1;
        // Ends early at the end of the input or at a byte that is no continuation, which leaves k
        // below n and marks the sequence as cut off. E2 82 AC builds 0x2, 0x82, then 0x20AC.
        for (; n && k < n && i + k < s.size() && (static_cast<uint8_t>(s[i + k]) & 0xC0) == 0x80; ++k)
            cp = cp << 6 | (static_cast<uint8_t>(s[i + k]) & 0x3Fu);
        // E0 80 80 yields 0, below 0x800, and is refused as overlong. Two-byte forms need no such
        // test because the leads C0 and C1 already got n = 0.
        const bool valid = n && k == n && !(n == 3 && cp < 0x800) && !(n == 4 && (cp < 0x10000 || cp > 0x10FFFF)) &&
                           !(cp >= 0xD800 && cp <= 0xDFFF);
        if (!valid) {
            Unreadable(&d);
            // Only one byte is skipped, so a good character after a broken sequence is still read:
            // E2 41 becomes U+FFFD and then "A".
            ++i;
            continue;
        }
        PutCodePoint(&d.text, cp);
        i += n;
    }
    return d;
}

HostDecoded DecodeUtf16(const std::string& s, bool bigEndian) {
    std::wstring raw;
    size_t i = StartsWith(s, bigEndian ? "\xFE\xFF" : "\xFF\xFE") ? 2 : 0;
    raw.reserve(s.size() / 2);
    for (; i + 1 < s.size(); i += 2) {
        const auto a = static_cast<uint8_t>(s[i]), b = static_cast<uint8_t>(s[i + 1]);
        raw += static_cast<wchar_t>(bigEndian ? (a << 8 | b) : (b << 8 | a));
    }
    // An unpaired surrogate or an odd last byte is nothing the text can hold.
    HostDecoded d;
    d.text.reserve(raw.size());
    for (size_t k = 0; k < raw.size(); ++k) {
        const wchar_t c = raw[k];
        const bool high = c >= 0xD800 && c <= 0xDBFF, low = c >= 0xDC00 && c <= 0xDFFF;
        if (high && k + 1 < raw.size() && raw[k + 1] >= 0xDC00 && raw[k + 1] <= 0xDFFF) {
            d.text += c;
            d.text += raw[++k];
        } else if (high || low) {
            Unreadable(&d);
        } else {
            d.text += c;
        }
    }
    // After an odd number of bytes i still points at the last one. It is counted here, after the
    // units before it, so that the marks stand in file order.
    if (i < s.size()) Unreadable(&d);
    return d;
}

// The first call only measures, the second fills the string. The system returns 0 both for a
// failure and for a length of zero, so n == 0 is checked separately to let empty input succeed.
std::wstring Convert(UINT cp, const char* p, size_t n, DWORD flags, bool* ok) {
    const int want = MultiByteToWideChar(cp, flags, p, static_cast<int>(n), nullptr, 0);
    *ok = want > 0 || n == 0;
    std::wstring w(static_cast<size_t>(want > 0 ? want : 0), L'\0');
    if (want > 0) MultiByteToWideChar(cp, flags, p, static_cast<int>(n), w.data(), want);
    return w;
}

// Other code pages through the system; when the whole text does not convert strictly, one
// character (one byte, or a lead byte and its trail) at a time, so that the bad ones are known.
HostDecoded DecodeCodePage(const std::string& s, UINT cp) {
    HostDecoded d;
    bool ok = false;
    d.text = Convert(cp, s.data(), s.size(), MB_ERR_INVALID_CHARS, &ok);
    if (ok) return d;
    d.text.clear();
    for (size_t i = 0; i < s.size();) {
        // A lead byte and its trail are judged together, so a bad pair is one unreadable
        // character, not two. A lead byte at the very end has no trail and is tried alone.
        const size_t n = IsDBCSLeadByteEx(cp, static_cast<BYTE>(s[i])) && i + 1 < s.size() ? 2 : 1;
        const std::wstring one = Convert(cp, s.data() + i, n, MB_ERR_INVALID_CHARS, &ok);
        if (ok && !one.empty()) d.text += one;
        else Unreadable(&d);
        i += n;
    }
    return d;
}

std::string Narrow(UINT cp, const wchar_t* p, size_t n, DWORD flags, BOOL* usedDefault, bool* ok) {
    const int want = WideCharToMultiByte(cp, flags, p, static_cast<int>(n), nullptr, 0, nullptr, usedDefault);
    *ok = want > 0 || n == 0;
    std::string s(static_cast<size_t>(want > 0 ? want : 0), '\0');
    if (want > 0) WideCharToMultiByte(cp, flags, p, static_cast<int>(n), s.data(), want, nullptr, usedDefault);
    return s;
}

HostEncoded EncodeCodePage(const std::wstring& text, UINT cp) {
    HostEncoded e;
    BOOL usedDefault = FALSE;
    bool ok = false;
    // Without this flag the system may write a similar-looking character and not set usedDefault,
    // so the loss would go unnoticed.
    DWORD flags = WC_NO_BEST_FIT_CHARS;
    e.bytes = Narrow(cp, text.data(), text.size(), flags, &usedDefault, &ok);
    // Some code pages refuse the flag. The error is read before any other system call can replace
    // it, and flags keeps the value that worked for the character-by-character pass below.
    if (!ok && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;
        e.bytes = Narrow(cp, text.data(), text.size(), flags, &usedDefault, &ok);
    }
    if (!ok) {  // pages that take no default character: converted as they are, unchecked
        BOOL* none = nullptr;
        e.bytes = Narrow(cp, text.data(), text.size(), 0, none, &ok);
        return e;
    }
    if (!usedDefault) return e;
    e.bytes.clear();
    // The second pass rebuilds the bytes from nothing, because only a separate usedDefault for
    // each character tells which index to report.
    for (size_t i = 0; i < text.size();) {
        const size_t n = text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() ? 2 : 1;
        usedDefault = FALSE;
        e.bytes += Narrow(cp, text.data() + i, n, flags, &usedDefault, &ok);
        if (usedDefault || !ok) Unfit(&e, i);
        i += n;
    }
    return e;
}

// Unpaired surrogates are the only characters UTF-8 and UTF-16 cannot hold.
size_t CheckSurrogates(const std::wstring& text, HostEncoded* e) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) ++i;
        else if (c >= 0xD800 && c <= 0xDFFF) Unfit(e, i), ++n;
    }
    return n;
}

// The code page numbers of UTF-16 as the encoding values the host reads.
uint32_t Resolved(uint32_t encoding) {
    // The mask drops the signature bit: 0x204B0 becomes 0x4B0, which is 1200, and so kHostUtf16Le.
    // The detect and default values lie within the mask and come through unchanged.
    const uint32_t e = encoding & kHostPageMask;
    return e == 1200 ? kHostUtf16Le : e == 1201 ? kHostUtf16Be : e;
}

}  // namespace

uint32_t DetectHostEncoding(const std::string& bytes, bool* signature) {
    *signature = true;
    if (StartsWith(bytes, "\xEF\xBB\xBF")) return 65001;
    if (StartsWith(bytes, "\xFF\xFE")) return kHostUtf16Le;
    if (StartsWith(bytes, "\xFE\xFF")) return kHostUtf16Be;
    *signature = false;
    // One unreadable sequence is enough to choose the system code page. Empty and pure ASCII input
    // has none and so counts as UTF-8.
    return DecodeUtf8(bytes).unreadable == 0 ? 65001 : GetACP();
}

HostDecoded DecodeHostText(const std::string& bytes, uint32_t encoding) {
    uint32_t e = Resolved(encoding);
    if (e == kHostDetect || e == kHostDefault) {
        // The flag is dropped here because the decoders look for the signature themselves.
        bool signature = false;
        e = DetectHostEncoding(bytes, &signature);
    }
    if (e == kHostUtf16Le || e == kHostUtf16Be) return DecodeUtf16(bytes, e == kHostUtf16Be);
    if (e == 65001) return DecodeUtf8(bytes);
    HostDecoded d;
    if (e == kHostBinary) {
        bool ok = false;
        // Code page 28591 maps each byte to the character of the same value, E9 to U+00E9, so no
        // byte is lost.
        d.text = Convert(28591, bytes.data(), bytes.size(), 0, &ok);
        return d;
    }
    if (e == kHostHex) {
        // Two digits, a space and the closing null fill the four places exactly.
        wchar_t cell[4];
        for (size_t i = 0; i < bytes.size(); ++i) {
            swprintf(cell, 4, L"%02X ", static_cast<uint8_t>(bytes[i]));
            d.text += cell;
            if (i % 16 == 15) d.text += L"\r\n";
        }
        return d;
    }
    return DecodeCodePage(bytes, e == kHostAnsi || e == 0 ? GetACP() : e);
}

std::wstring DecodeHostBytes(const std::string& bytes, uint32_t encoding) { return DecodeHostText(bytes, encoding).text; }

HostEncoded EncodeHostText(const std::wstring& text, uint32_t encoding, bool signature) {
    uint32_t e = Resolved(encoding);
    if (e == kHostDetect || e == kHostDefault) e = 65001;
    HostEncoded out;
    if (e == kHostUtf16Le || e == kHostUtf16Be) {
        // The check runs on text, not on all, so that firstUnfit is not shifted by the mark.
        CheckSurrogates(text, &out);
        const wchar_t mark = 0xFEFF;
        // The mark goes through the same byte split as the text, so its order follows the
        // encoding: FF FE for little endian, FE FF for big endian.
        const std::wstring all = signature ? std::wstring(1, mark) + text : text;
        out.bytes.resize(all.size() * 2);
        for (size_t i = 0; i < all.size(); ++i) {
            const char lo = static_cast<char>(all[i] & 0xFF), hi = static_cast<char>(all[i] >> 8);
            out.bytes[2 * i] = e == kHostUtf16Le ? lo : hi;
            out.bytes[2 * i + 1] = e == kHostUtf16Le ? hi : lo;
        }
        return out;
    }
    if (e == 65001) {
        CheckSurrogates(text, &out);
        // For UTF-8 the system fails the call unless the used-default pointer is null.
        BOOL* none = nullptr;
        bool ok = false;
        out.bytes = std::string(signature ? "\xEF\xBB\xBF" : "") + Narrow(CP_UTF8, text.data(), text.size(), 0, none, &ok);
        return out;
    }
    if (e == kHostBinary) {  // the characters back to the bytes they stood for
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] > 0xFF) Unfit(&out, i);
            out.bytes += static_cast<char>(text[i] & 0xFF);
        }
        return out;
    }
    return EncodeCodePage(text, e == kHostAnsi || e == 0 ? GetACP() : e);
}

// Only whole CR LF pairs are replaced; a lone CR or LF stays as it is. With lineEnd 2, "a\r\nb"
// becomes "a\nb". Values other than 2 and 3 return the text unchanged.
std::wstring WithHostLineEnd(const std::wstring& text, uint32_t lineEnd) {
    if (lineEnd < 2 || lineEnd > 3) return text;
    const wchar_t* to = lineEnd == 2 ? L"\n" : L"\r";
    std::wstring out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') {
            out += to;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The signature bit does not show in the name: 0x20000 + 1252 still reads "code page 1252".
std::wstring HostEncodingName(uint32_t encoding) {
    switch (Resolved(encoding)) {
    case 65001: return L"UTF-8";
    case kHostUtf16Le: return L"UTF-16 LE";
    case kHostUtf16Be: return L"UTF-16 BE";
    case kHostBinary: return L"binary";
    case kHostHex: return L"hexadecimal";
    case kHostAnsi: case 0: return L"code page " + std::to_wstring(GetACP());
    default: return L"code page " + std::to_wstring(encoding & kHostPageMask);
    }
}
