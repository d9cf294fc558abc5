// The shell open and save dialogs with the editor's custom controls. One object on the stack
// serves one prompt: it creates the system dialog, adds the controls, and, advised as the
// dialog's event sink, reads them back when the user presses OK. Not reference counted.
#pragma once
#include "common/formats/encoding_value.h"
#include "common/system/com_helpers.h"

#include <windows.h>
#include <shobjidl.h>
#include <stdint.h>

class CShellFileDialog : public IFileDialogEvents, public IFileDialogControlEvents {
public:
    CShellFileDialog() = default;
    virtual ~CShellFileDialog() = default;
    CShellFileDialog(const CShellFileDialog&) = delete;
    CShellFileDialog& operator=(const CShellFileDialog&) = delete;

    // CoCreateInstance of the system dialog and its customisation interface.
    HRESULT CreateSystemDialog(const CLSID& clsid);
    IFileDialog* Dialog() const { return dialog_.p; }
    IFileDialogCustomize* Customize() const { return customize_.p; }
    // Advise, Show with parent, Unadvise.
    HRESULT Show(HWND parent);

    EncodingChoice choice;

    // IUnknown: the object lives on its creator's stack.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override;
    STDMETHODIMP_(ULONG) AddRef() override { return 1; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    // IFileDialogEvents
    STDMETHODIMP OnFileOk(IFileDialog*) override { return E_NOTIMPL; }
    STDMETHODIMP OnFolderChanging(IFileDialog*, IShellItem*) override { return E_NOTIMPL; }
    STDMETHODIMP OnFolderChange(IFileDialog*) override { return E_NOTIMPL; }
    STDMETHODIMP OnSelectionChange(IFileDialog*) override { return E_NOTIMPL; }
    STDMETHODIMP OnShareViolation(IFileDialog*, IShellItem*, FDE_SHAREVIOLATION_RESPONSE*) override { return E_NOTIMPL; }
    STDMETHODIMP OnTypeChange(IFileDialog*) override { return E_NOTIMPL; }
    STDMETHODIMP OnOverwrite(IFileDialog*, IShellItem*, FDE_OVERWRITE_RESPONSE*) override { return E_NOTIMPL; }
    // IFileDialogControlEvents
    STDMETHODIMP OnItemSelected(IFileDialogCustomize*, DWORD, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP OnButtonClicked(IFileDialogCustomize*, DWORD) override { return E_NOTIMPL; }
    STDMETHODIMP OnCheckButtonToggled(IFileDialogCustomize*, DWORD, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP OnControlActivating(IFileDialogCustomize*, DWORD) override { return E_NOTIMPL; }

protected:
    bool Checked(DWORD id) const;

    CComPtrLite<IFileDialog> dialog_;
    CComPtrLite<IFileDialogCustomize> customize_;
};

class CQVOpenDialog : public CShellFileDialog {
public:
    explicit CQVOpenDialog(uint32_t mode) : mode(mode) {}
    // The custom controls of the open dialog, the encoding combo last.
    HRESULT AddControls();
    void UpdateDetectChecks(DWORD item);

    STDMETHODIMP OnFileOk(IFileDialog*) override;
    STDMETHODIMP OnItemSelected(IFileDialogCustomize*, DWORD control, DWORD item) override;

    uint32_t mode;
    uint8_t readOnly = 0;
};

class CQVSaveDialog : public CShellFileDialog {
public:
    HRESULT AddControls();

    STDMETHODIMP OnFileOk(IFileDialog*) override;
    STDMETHODIMP OnItemSelected(IFileDialogCustomize*, DWORD control, DWORD item) override;
};

// The value an open dialog hands back for the selected combo item and the detection checks.
EncodingValue OpenEncodingFromItem(DWORD item, bool bit18, bool bit19, bool bit20);
