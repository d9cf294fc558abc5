// Wizards menu: combine, split and compare.
#include "host_menu.h"

std::vector<HostMenuItem> WizardMenuItems() {
    return {
        {L"CombineWizard", L"&Combine Files...", nullptr},
        {L"SplitWizard", L"&Split File...", nullptr},
        {L"CompareWizard", L"C&ompare Files...", nullptr},
    };
}
