/*
 * Turns dialog templates, or the windows of a dialog already on screen, into one common
 * description and looks for controls that share an access key. Template bytes go through a bounded
 * cursor whose first failed read makes all later ones fail, so the parser checks for errors only
 * at a few points. Resource enumeration supplies the raw bytes and the parser turns them into
 * controls. Live dialogs fill the same structure with class names in place of ordinals, so the
 * clash search handles both.
 */
#include "dialog_template_reader.h"

#include <string.h>
#include <wctype.h>

namespace {

// The same value serves twice: as the second word of an extended template and as the prefix of an
// ordinal in a menu, class or text field.
constexpr uint16_t kOrdinalMark = 0xFFFF;
constexpr uint16_t kClassButton = 0x0080;
constexpr uint16_t kClassStatic = 0x0082;
// The type of a static is a number in the low five bits, not a set of flags, so it has to be
// masked out before it is compared.
constexpr uint32_t kStaticTypeMask = 0x1F;  // SS_TYPEMASK

// A bounded cursor over the template's bytes.
class CReader {
public:
    CReader(const void* data, size_t size) : p_(static_cast<const uint8_t*>(data)), size_(size) {}
    bool ok() const { return ok_; }
    uint16_t U16() {
        uint16_t v = 0;
        Take(&v, 2);
        return v;
    }
    uint32_t U32() {
        uint32_t v = 0;
        Take(&v, 4);
        return v;
    }
    void Skip(size_t n) { Take(nullptr, n); }
    // Rounds up relative to the start of the template: position 30 skips 2 bytes to 32, and
    // position 32 skips none.
    void AlignDword() { Skip(((pos_ + 3) & ~static_cast<size_t>(3)) - pos_); }
    // A zero-terminated UTF-16 string.
    std::wstring String() {
        std::wstring s;
        // A failed read yields 0, so the loop also ends when the data stops before the terminator.
        for (uint16_t c; ok_ && (c = U16()) != 0;) s += static_cast<wchar_t>(c);
        return s;
    }
    // A menu, class or text field: empty, an ordinal after 0xFFFF, or a string.
    std::wstring StringOrOrdinal(uint16_t* ordinal) {
        *ordinal = 0;
        // Only peeks at the next word. Without the mark nothing is consumed and String reads the
        // same word again; an empty field is then just its terminator.
        if (pos_ + 2 <= size_ && (p_[pos_] | (p_[pos_ + 1] << 8)) == kOrdinalMark) {
            Skip(2);
            *ordinal = U16();
            return {};
        }
        return String();
    }

private:
    void Take(void* out, size_t n) {
        // The position never passes the size, so the subtraction cannot wrap, whereas adding n to
        // the position could overflow.
        if (!ok_ || n > size_ - pos_) {
            ok_ = false;
            return;
        }
        if (out) memcpy(out, p_ + pos_, n);
        pos_ += n;
    }
    const uint8_t* p_;
    size_t size_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Templates usually give an ordinal and live dialogs a name, so either may match. Window class
// names ignore case.
bool IsClass(const TemplateControl& c, uint16_t ordinal, const wchar_t* name) {
    return c.classOrdinal == ordinal || (!c.className.empty() && _wcsicmp(c.className.c_str(), name) == 0);
}

BOOL CALLBACK OnLanguage(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language, LONG_PTR param) {
    auto* out = reinterpret_cast<std::vector<ModuleTemplate>*>(param);
    HRSRC res = FindResourceExW(module, type, name, language);
    HGLOBAL loaded = res ? LoadResource(module, res) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    std::wstring id = IS_INTRESOURCE(name) ? std::to_wstring(reinterpret_cast<uintptr_t>(name)) : std::wstring(name);
    // A resource that cannot be loaded is still listed, with null data and size 0. The data points
    // into the module and is valid only while that stays loaded.
    out->push_back({id, language, data, data ? SizeofResource(module, res) : 0});
    return TRUE;
}

BOOL CALLBACK OnName(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    EnumResourceLanguagesW(module, type, name, &OnLanguage, param);
    return TRUE;
}

}  // namespace

// On false, the output may still hold the controls read before the data ran out.
bool ReadDialogTemplate(const void* data, size_t size, DialogTemplateInfo* out) {
    if (!data || !out) return false;
    *out = DialogTemplateInfo{};
    CReader r(data, size);
    const uint16_t version = r.U16(), signature = r.U16();
    out->extended = version == 1 && signature == kOrdinalMark;
    uint32_t style = 0;
    if (out->extended) {
        r.Skip(4);  // help id
        r.Skip(4);  // extended style
        style = r.U32();
    } else {
        // A classic template has no version: these two words are the halves of its style, low word
        // first, so 0x00C0 and 0x80C8 give 0x80C800C0.
        style = version | (static_cast<uint32_t>(signature) << 16);
        r.Skip(4);  // extended style
    }
    const uint16_t count = r.U16();
    r.Skip(8);  // x, y, cx, cy
    uint16_t ordinal;
    r.StringOrOrdinal(&ordinal);  // menu
    r.StringOrOrdinal(&ordinal);  // class
    out->caption = r.String();
    // The font fields exist only with this style bit; reading them without it would shift every
    // control after them.
    if (style & DS_SETFONT) {
        r.Skip(2);                        // point size
        if (out->extended) r.Skip(4);     // weight, italic, character set
        r.String();                       // face
    }
    for (uint16_t i = 0; i < count && r.ok(); ++i) {
        r.AlignDword();
        TemplateControl c;
        if (out->extended) {
            r.Skip(4);  // help id
            r.Skip(4);  // extended style
            c.style = r.U32();
            r.Skip(8);
            c.id = r.U32();
        } else {
            c.style = r.U32();
            r.Skip(4);
            r.Skip(8);
            c.id = r.U16();
        }
        c.className = r.StringOrOrdinal(&c.classOrdinal);
        uint16_t textOrdinal;
        c.text = r.StringOrOrdinal(&textOrdinal);
        // Creation data: its size follows; in a classic template that size counts itself.
        const uint16_t extra = r.U16();
        r.Skip(out->extended ? extra : (extra >= 2 ? extra - 2u : 0u));
        if (r.ok()) out->controls.push_back(std::move(c));
    }
    return r.ok();
}

// Skips doubled ampersands as a pair, so "R&&D &Save" gives s. An ampersand at the very end has no
// letter after it and is ignored.
wchar_t AccessKeyOf(const std::wstring& text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        if (text[i + 1] == L'&') {
            ++i;
            continue;
        }
        return static_cast<wchar_t>(towlower(text[i + 1]));
    }
    return 0;
}

bool ControlHasAccessKey(const TemplateControl& c) {
    if (IsClass(c, kClassButton, L"Button")) return (c.style & BS_TYPEMASK) != BS_OWNERDRAW;
    if (IsClass(c, kClassStatic, L"Static")) {
        if (c.style & SS_NOPREFIX) return false;
        const uint32_t type = c.style & kStaticTypeMask;
        return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
               type == SS_LEFTNOWORDWRAP;
    }
    return false;
}

// Each pair is reported once with the lower index first; three controls on one key give three
// entries.
std::vector<AccessKeyClash> FindAccessKeyClashes(const DialogTemplateInfo& info) {
    std::vector<AccessKeyClash> clashes;
    const auto& cs = info.controls;
    for (size_t a = 0; a < cs.size(); ++a) {
        const wchar_t key = ControlHasAccessKey(cs[a]) ? AccessKeyOf(cs[a].text) : 0;
        if (!key) continue;
        for (size_t b = a + 1; b < cs.size(); ++b)
            if (ControlHasAccessKey(cs[b]) && AccessKeyOf(cs[b].text) == key) clashes.push_back({key, a, b});
    }
    return clashes;
}

std::vector<ModuleTemplate> EnumModuleTemplates(HMODULE module) {
    std::vector<ModuleTemplate> out;
    EnumResourceNamesW(module, RT_DIALOG, &OnName, reinterpret_cast<LONG_PTR>(&out));
    return out;
}

DialogTemplateInfo ReadLiveDialog(HWND dialog) {
    DialogTemplateInfo info;
    info.extended = true;
    wchar_t text[1024];
    GetWindowTextW(dialog, text, 1024);
    info.caption = text;
    // Walks the direct children in window order, so the indexes of a clash refer to that order.
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        TemplateControl c;
        c.id = static_cast<uint32_t>(GetDlgCtrlID(child));
        c.style = static_cast<uint32_t>(GetWindowLongW(child, GWL_STYLE));
        GetClassNameW(child, text, 1024);
        c.className = text;
        GetWindowTextW(child, text, 1024);
        c.text = text;
        info.controls.push_back(c);
    }
    return info;
}
