// Reads the dialog templates of a resource module as the dialog manager sees them, for the
// tests that hold every template to the rules of a dialog a user reads (access keys).
#pragma once
#include <windows.h>
#include <stdint.h>
#include <string>
#include <vector>

struct TemplateControl {
    uint32_t id = 0;
    uint32_t style = 0;
    std::wstring className;      // empty when the class is an ordinal
    uint16_t classOrdinal = 0;   // 0x80 button, 0x81 edit, 0x82 static, ... (0: by name)
    std::wstring text;           // empty when the text is an ordinal (an icon of a static)
};

struct DialogTemplateInfo {
    bool extended = false;
    std::wstring caption;
    std::vector<TemplateControl> controls;
};

// A classic (DLGTEMPLATE) or extended (DLGTEMPLATEEX) template; false when it runs past size.
bool ReadDialogTemplate(const void* data, size_t size, DialogTemplateInfo* out);

// The controls of a shown dialog (its direct children) with the texts they have now, as the
// code may have set them at run time; classes by name.
DialogTemplateInfo ReadLiveDialog(HWND dialog);

// The access key of a control's text: the letter after a single '&', lower case; 0 when the
// text has none ("&&" is a plain ampersand).
wchar_t AccessKeyOf(const std::wstring& text);
// True for the controls whose text gives an access key: buttons (check boxes, radios and
// group boxes included) and text statics without SS_NOPREFIX, which name the field after them.
bool ControlHasAccessKey(const TemplateControl& control);

struct AccessKeyClash {
    wchar_t key;
    size_t first, second;  // indexes into the template's controls
};
// Every pair of controls of one template that share an access key.
std::vector<AccessKeyClash> FindAccessKeyClashes(const DialogTemplateInfo& info);

// One template of a module: its name ("143" or the string id) and language.
struct ModuleTemplate {
    std::wstring name;
    LANGID language;
    const void* data;
    size_t size;
};
// Every RT_DIALOG resource of the module, in every language it has.
std::vector<ModuleTemplate> EnumModuleTemplates(HMODULE module);
