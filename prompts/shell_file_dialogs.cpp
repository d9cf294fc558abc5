#include "prompts/shell_file_dialogs.h"
#include "common/formats/encoding_custom_combo.h"
#include "common/system/resource_modules.h"
#include "prompts/file_prompt_rules.h"
#include "resources/resource_ids.h"

#include <qzxdlg.h>

namespace {

constexpr int kLabelChars = 80;

// Visible and enabled, or visible but disabled.
constexpr CDCONTROLSTATEF kStateOn = CDCS_ENABLEDVISIBLE;
constexpr CDCONTROLSTATEF kStateDisabled = CDCS_VISIBLE;

struct DetectCheck {
    DWORD id;
    UINT label;
    EncodingValue bit;
};
// In the order they are added.
constexpr DetectCheck kDetectChecks[] = {
    {IDC_ENCODING_DETECT_BIT20, IDS_PROMPT_DETECT_BIT20, kEncodingDetectBit20},
    {IDC_ENCODING_DETECT_BIT19, IDS_PROMPT_DETECT_BIT19, kEncodingDetectBit19},
    {IDC_ENCODING_DETECT_BIT18, IDS_PROMPT_DETECT_BIT18, kEncodingDetectBit18},
};

std::wstring Label(UINT id) { return LoadLocalizedString(id, kLabelChars); }

// Stops at the first failure; the result of the first failed call.
class CSteps {
public:
    CSteps& operator<<(HRESULT hr) {
        if (SUCCEEDED(hr_)) hr_ = hr;
        return *this;
    }
    HRESULT Result() const { return hr_; }

private:
    HRESULT hr_ = S_OK;
};

HRESULT AddEncodingGroup(IFileDialogCustomize* c) {
    CSteps s;
    s << c->StartVisualGroup(IDC_PROMPT_GROUP_ENCODING, Label(IDS_PROMPT_ENCODING_GROUP).c_str());
    s << c->AddComboBox(IDC_ENCODING_COMBO);
    return s.Result();
}

}  // namespace

HRESULT CShellFileDialog::CreateSystemDialog(const CLSID& clsid) {
    HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IFileDialog, reinterpret_cast<void**>(&dialog_.p));
    if (FAILED(hr)) return hr;
    return dialog_->QueryInterface(IID_IFileDialogCustomize, reinterpret_cast<void**>(&customize_.p));
}

HRESULT CShellFileDialog::Show(HWND parent) {
    DWORD cookie = 0;
    HRESULT hr = dialog_->Advise(static_cast<IFileDialogEvents*>(this), &cookie);
    if (FAILED(hr)) return hr;
    hr = dialog_->Show(parent);
    dialog_->Unadvise(cookie);
    return hr;
}

STDMETHODIMP CShellFileDialog::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IFileDialogEvents) *out = static_cast<IFileDialogEvents*>(this);
    else if (iid == IID_IFileDialogControlEvents) *out = static_cast<IFileDialogControlEvents*>(this);
    else {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    return S_OK;
}

bool CShellFileDialog::Checked(DWORD id) const {
    BOOL on = FALSE;
    return SUCCEEDED(customize_->GetCheckButtonState(id, &on)) && on;
}

EncodingValue OpenEncodingFromItem(DWORD item, bool bit18, bool bit19, bool bit20) {
    if (item == kEncodingDetectItem) return item;
    EncodingValue value = item;
    if (bit20) value |= kEncodingDetectBit20;
    if (value != kEncodingBinary && value != kEncodingHex) value |= kEncodingSignature;
    if (bit18) value |= kEncodingDetectBit18;
    if (bit19) value |= kEncodingDetectBit19;
    return value;
}

HRESULT CQVOpenDialog::AddControls() {
    IFileDialogCustomize* c = customize_.p;
    CSteps s;
    if (mode != PROMPT_MODE_OPEN_EXISTING) s << c->AddCheckButton(IDC_PROMPT_READ_ONLY, Label(IDS_PROMPT_READ_ONLY).c_str(), FALSE);
    s << AddEncodingGroup(c);
    s << c->AddCheckButton(IDC_PROMPT_MAKE_DEFAULT, Label(IDS_PROMPT_MAKE_DEFAULT).c_str(), FALSE);
    s << c->SetControlState(IDC_PROMPT_MAKE_DEFAULT, kStateDisabled);
    s << c->EndVisualGroup();
    s << c->MakeProminent(IDC_PROMPT_GROUP_ENCODING);
    s << c->StartVisualGroup(IDC_PROMPT_GROUP_DETECT, Label(IDS_PROMPT_DETECT_GROUP).c_str());
    const bool detect = (choice.encoding & kEncodingPageMask) == kEncodingDetectItem;
    for (const DetectCheck& d : kDetectChecks) {
        s << c->AddCheckButton(d.id, Label(d.label).c_str(), (choice.encoding & d.bit) != 0);
        s << c->SetControlState(d.id, detect ? kStateDisabled : kStateOn);
    }
    s << c->EndVisualGroup();
    if (FAILED(s.Result())) return s.Result();
    FillEncodingCustomCombo(c, &choice);
    return S_OK;
}

void CQVOpenDialog::UpdateDetectChecks(DWORD item) {
    for (const DetectCheck& d : kDetectChecks)
        customize_->SetControlState(d.id, item == kEncodingDetectItem ? kStateDisabled : kStateOn);
}

STDMETHODIMP CQVOpenDialog::OnItemSelected(IFileDialogCustomize*, DWORD control, DWORD item) {
    if (control != IDC_ENCODING_COMBO) return S_OK;
    if (item == kEncodingMoreItem) ExpandEncodingCustomCombo(customize_.p, &choice);
    UpdateDetectChecks(item);
    customize_->SetControlState(IDC_PROMPT_MAKE_DEFAULT, kStateOn);
    return S_OK;
}

STDMETHODIMP CQVOpenDialog::OnFileOk(IFileDialog*) {
    DWORD item = 0;
    if (FAILED(customize_->GetSelectedControlItem(IDC_ENCODING_COMBO, &item))) return E_FAIL;
    const EncodingValue value = OpenEncodingFromItem(item, Checked(IDC_ENCODING_DETECT_BIT18),
                                                     Checked(IDC_ENCODING_DETECT_BIT19), Checked(IDC_ENCODING_DETECT_BIT20));
    choice.encoding = value;
    if (Checked(IDC_PROMPT_MAKE_DEFAULT)) SetOpenDialogEncoding(value);
    if (mode != PROMPT_MODE_OPEN_EXISTING) readOnly = Checked(IDC_PROMPT_READ_ONLY) ? 1 : 0;
    return S_OK;
}

HRESULT CQVSaveDialog::AddControls() {
    IFileDialogCustomize* c = customize_.p;
    CSteps s;
    s << AddEncodingGroup(c);
    s << c->EndVisualGroup();
    s << c->MakeProminent(IDC_PROMPT_GROUP_ENCODING);
    s << c->StartVisualGroup(IDC_PROMPT_GROUP_LINE_END, Label(IDS_PROMPT_LINE_END_GROUP).c_str());
    s << c->AddComboBox(IDC_LINE_END_COMBO);
    for (DWORD i = 0; i < IDS_LINE_END_COUNT; ++i)
        s << c->AddControlItem(IDC_LINE_END_COMBO, i + 1, Label(IDS_LINE_END_FIRST + i).c_str());
    s << c->EndVisualGroup();
    if (FAILED(s.Result())) return s.Result();
    // An index the list does not have selects nothing rather than failing the prompt.
    c->SetSelectedControlItem(IDC_LINE_END_COMBO, choice.lineEnd < IDS_LINE_END_COUNT ? choice.lineEnd + 1 : 1);
    FillEncodingCustomCombo(c, &choice);
    return S_OK;
}

STDMETHODIMP CQVSaveDialog::OnItemSelected(IFileDialogCustomize*, DWORD control, DWORD item) {
    if (control == IDC_ENCODING_COMBO && item == kEncodingMoreItem) ExpandEncodingCustomCombo(customize_.p, &choice);
    return S_OK;
}

STDMETHODIMP CQVSaveDialog::OnFileOk(IFileDialog*) {
    DWORD item = 0, lineItem = 0;
    if (FAILED(customize_->GetSelectedControlItem(IDC_ENCODING_COMBO, &item)) ||
        FAILED(customize_->GetSelectedControlItem(IDC_LINE_END_COMBO, &lineItem)) || lineItem == 0)
        return E_FAIL;
    choice.encoding = item & ~kEncodingSignature;
    choice.signatureOut = (item & kEncodingSignature) ? 1 : 0;
    choice.lineEnd = lineItem - 1;
    return S_OK;
}
