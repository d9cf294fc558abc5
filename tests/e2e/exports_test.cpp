// The library as the host sees it: loaded from the host's folder, its export table, and the
// answers of exports whose dialogs come later.
#include "host_exports.h"
#include "test_host.h"

#include <gtest/gtest.h>
#include <string>

namespace {

// Ordinals 1 to 29 less the two gaps make the 27 names. A gap must give a null address, so a
// shifted ordinal fails here.
TEST(Exports, TheTableHas27NamesOnOrdinals1To29With15And17Empty) {
    HostExports ex;
    ASSERT_TRUE(ex.Load());
    EXPECT_EQ(ex.MissingCount(), 0);
    for (WORD ordinal = 1; ordinal <= 29; ++ordinal) {
        // Wrapping the number this way makes GetProcAddress look up by ordinal instead of by name.
        FARPROC p = GetProcAddress(ex.module, MAKEINTRESOURCEA(ordinal));
        if (ordinal == 15 || ordinal == 17) EXPECT_EQ(p, nullptr) << ordinal;
        else EXPECT_NE(p, nullptr) << ordinal;
    }
    EXPECT_EQ(GetProcAddress(ex.module, MAKEINTRESOURCEA(30)), nullptr);
    EXPECT_EQ(GetProcAddress(ex.module, "DllMain"), nullptr);
    ex.Unload();
}

TEST(Exports, TheHostAnswersItsQueries) {
    CTestHost host;
    ASSERT_TRUE(host.Create(false));
    EXPECT_EQ(SendMessageW(host.Frame(), HM_IDENTIFY, 0, 0), HM_IDENTIFY_ANSWER);
    EXPECT_EQ(static_cast<UINT>(SendMessageW(host.Frame(), HM_QUERY, HQ_DPI, 0)), GetDpiForWindow(host.Frame()));
    // Until this field is set the host answers with the real DPI of its window; afterwards the set
    // value wins.
    host.dpi = 144;
    EXPECT_EQ(SendMessageW(host.Frame(), HM_QUERY, HQ_DPI, 0), 144);
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(host.Frame(), HM_QUERY, HQ_FONT, 0)), host.font);
    // The log holds exactly the four messages sent above, in order, so index 1 is the first DPI
    // query, after the identify message.
    ASSERT_EQ(host.Messages().size(), 4u);
    EXPECT_EQ(host.Messages()[1].msg, static_cast<UINT>(HM_QUERY));
    EXPECT_EQ(host.Messages()[1].wParam, HQ_DPI);
}

}  // namespace

namespace {

TEST(ResourceModules, BothSitWhereTheLibraryLooksAndHoldTheirResources) {
    wchar_t dir[MAX_PATH];
    GetModuleFileNameW(nullptr, dir, MAX_PATH);
    *(wcsrchr(dir, L'\\') + 1) = 0;
    std::wstring base = dir;
    // Loading as data maps the resources without running any code of the module.
    HMODULE res = LoadLibraryExW((base + L"qzxres.dll").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(res, nullptr);
    for (int id : {128, 129}) {
        HICON icon = static_cast<HICON>(LoadImageW(res, MAKEINTRESOURCEW(id), IMAGE_ICON, 32, 32, 0));
        EXPECT_NE(icon, nullptr) << id;
        // An icon loaded without the shared flag belongs to the caller and must be destroyed.
        if (icon) DestroyIcon(icon);
    }
    FreeLibrary(res);
    HMODULE loc = LoadLibraryExW((base + L"mui\\1033\\qzxloc.dll").c_str(), nullptr,
                                 LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(loc, nullptr);
    wchar_t name[32];
    // LoadStringW returns the number of characters copied, and 0 when the string is missing.
    EXPECT_GT(LoadStringW(loc, 100, name, 32), 0);
    EXPECT_STREQ(name, L"Tavrix");
    FreeLibrary(loc);
}

}  // namespace
