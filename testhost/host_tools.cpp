#include "host_tools.h"
#include "host_settings.h"

#include <windows.h>
#include <string.h>

namespace {

constexpr uint32_t kToolsMagic = 0x00FF0802;

class CReader {
public:
    explicit CReader(const std::vector<uint8_t>& v) : v_(v) {}
    bool U32(uint32_t* out) {
        if (v_.size() - at_ < 4) return false;
        memcpy(out, v_.data() + at_, 4);
        at_ += 4;
        return true;
    }
    bool U8(uint8_t* out) {
        if (at_ >= v_.size()) return false;
        *out = v_[at_++];
        return true;
    }
    bool Text(std::wstring* out) {
        uint32_t length = 0;
        if (!U32(&length) || (v_.size() - at_) / 2 < length) return false;
        out->resize(length);
        memcpy(out->data(), v_.data() + at_, size_t{length} * 2);
        at_ += size_t{length} * 2;
        return true;
    }
    bool AtEnd() const { return at_ == v_.size(); }

private:
    const std::vector<uint8_t>& v_;
    size_t at_ = 0;
};

bool ReadTool(CReader& r, HostTool* t) {
    uint32_t icon = 0;
    uint8_t b[8] = {};
    if (!r.Text(&t->title) || !r.Text(&t->command) || !r.Text(&t->arguments) || !r.Text(&t->folder) ||
        !r.Text(&t->iconFile) || !r.Text(&t->inputFile) || !r.U32(&icon) || !r.U32(&t->encoding) ||
        !r.U32(&t->outputTo) || !r.U32(&t->inputFrom))
        return false;
    for (uint8_t& x : b)
        if (!r.U8(&x)) return false;
    t->iconIndex = static_cast<int32_t>(icon);
    t->saveFirst = b[0] != 0;
    t->capture = b[1] != 0;
    t->enabled = b[2] != 0;
    t->reload = b[3] != 0;
    t->showConsole = b[4] != 0;
    t->errorTo = b[5];
    t->noWait = b[6] != 0;
    t->admin = b[7] != 0;
    return true;
}

}  // namespace

bool ParseHostTools(const std::vector<uint8_t>& value, std::vector<HostTool>* tools) {
    tools->clear();
    CReader r(value);
    uint32_t magic = 0, count = 0;
    if (!r.U32(&magic) || magic != kToolsMagic || !r.U32(&count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        HostTool t;
        if (!ReadTool(r, &t)) return false;
        tools->push_back(std::move(t));
    }
    return r.AtEnd();
}

bool ReadHostTools(std::vector<HostTool>* tools) {
    std::vector<uint8_t> value;
    uint32_t type = 0;
    tools->clear();
    if (!ReadCommonValue(L"Tools", &type, &value)) return true;  // none stored yet
    return type == REG_BINARY && ParseHostTools(value, tools);
}
