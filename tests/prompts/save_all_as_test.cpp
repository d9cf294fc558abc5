/*
 * Runs the save-all-as dialog against test frames that answer from a script. The dialog's starting
 * values come from a query message to the frames, and after OK the choice goes out to them in an
 * apply message, which the fixture records for each frame. A frame's position in the frames vector
 * is also its position in the answers and in the records. The run returns 1 after OK, and 2 after
 * Cancel or when no frame offers an encoding.
 */
#include "box_catcher.h"
#include "common/formats/encoding_value.h"
#include "prompts/save_all_as.h"
#include "harness/clean_state.h"
#include "harness/modal_driver.h"
#include "resources/resource_ids.h"
#include "test_host.h"

#include <qzxdlg.h>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

namespace {

using D = CModalDriver;

// What one frame reports, and the apply records it received.
struct FrameAnswer {
    // The tests fill this by position: query result, folder, encoding, signature, apply result.
    // {0, dir, 65001, 1, -1} is a frame that answers the query and then fails to apply, so
    // reordering the fields changes what the tests mean.
    LRESULT query = 0;
    std::wstring folder;
    uint32_t encoding = 0;
    uint8_t signature = 0;
    LRESULT apply = 0;
};
struct Applied {
    std::wstring folder;
    uint32_t encoding;
    uint8_t signature, lineEnd;
};

class SaveAllAsTest : public testing::Test {
protected:
    void SetUp() override { dir = MakeTempDir(L"saveall"); }
    void TearDown() override {
        // The scripts of the frames reach into the answers and records through this fixture, so
        // the frames go first, while both still exist.
        frames.clear();
        RemoveTree(dir);
    }
    void AddFrame(FrameAnswer a) {
        auto host = std::make_unique<CTestHost>();
        ASSERT_TRUE(host->Create(true));
        const size_t index = frames.size();
        answers.push_back(a);
        applied.emplace_back();
        // Captures the index and not a reference to the answer, because adding another frame can
        // move the elements of both vectors.
        host->script = [this, index](HWND, UINT msg, WPARAM, LPARAM lp, LRESULT* result) {
            auto* r = reinterpret_cast<SaveAllAsInfo*>(lp);
            const FrameAnswer& a = answers[index];
            // The record is filled in whatever the query result is, so a frame that answers -1
            // with a usable encoding shows that its values are ignored.
            if (msg == HM_SAVE_ALL_AS_QUERY) {
                wcscpy(r->folder, a.folder.c_str());
                r->encoding = a.encoding;
                r->signature = a.signature;
                *result = a.query;
                return true;
            }
            if (msg == HM_SAVE_ALL_AS_APPLY) {
                // Copies the values out of the sender's record, so they can be checked after the
                // run is over.
                applied[index].push_back({r->folder, r->encoding, r->signature, r->lineEnd});
                *result = a.apply;
                return true;
            }
            return false;
        };
        frames.push_back(std::move(host));
    }
    uint32_t Run(std::vector<D::Step> steps) {
        CModalDriver driver(std::move(steps));
        return RunSaveAllAs(frames.empty() ? nullptr : frames[0]->Frame());
    }
    std::wstring dir;
    std::vector<std::unique_ptr<CTestHost>> frames;
    std::vector<FrameAnswer> answers;
    std::vector<std::vector<Applied>> applied;
};

std::wstring Upper(std::wstring s) {
    CharUpperBuffW(s.data(), static_cast<DWORD>(s.size()));
    return s;
}

TEST_F(SaveAllAsTest, FoldersDifferingInCaseAreOneAndEveryFrameIsToldTheChoice) {
    AddFrame({0, dir, 1252, 0, 0});
    AddFrame({0, Upper(dir), 1252, 0, 0});
    std::wstring shown, encodingShown, lineShown;
    const uint32_t r = Run({
        D::Do([&](HWND d) {
            shown = ItemText(d, IDC_SAVE_ALL_FOLDER);
            encodingShown = ComboSelectedText(GetDlgItem(d, IDC_ENCODING_COMBO));
            lineShown = ComboSelectedText(GetDlgItem(d, IDC_LINE_END_COMBO));
        }),
        D::Shot(L"save_all_as.bmp"),
        D::SelectComboText(IDC_LINE_END_COMBO, L"LF (Unix)"),
        D::Click(IDOK),
    });
    EXPECT_EQ(r, 1u);
    // Compared without case, because either spelling may be the one shown. The records must then
    // carry exactly the spelling on screen.
    EXPECT_EQ(_wcsicmp(shown.c_str(), dir.c_str()), 0) << shown;
    EXPECT_EQ(encodingShown.rfind(L"Western European (Windows)", 0), 0u) << encodingShown;
    EXPECT_EQ(lineShown, L"Default");  // the first line ending
    for (const auto& a : applied) {
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].folder, shown);
        EXPECT_EQ(a[0].encoding, 1252u);
        EXPECT_EQ(a[0].signature, 0u);
        EXPECT_EQ(a[0].lineEnd, 2u);
    }
}

TEST_F(SaveAllAsTest, NoCommonFolderDisablesTheFolderAndTheRecordsCarryNone) {
    // A frame with a folder stands on either side of the marked one, so a real folder is answered
    // both before and after the mark in whichever order the frames are asked.
    AddFrame({0, dir, 65001, 1, 0});
    AddFrame({SAVE_ALL_AS_NO_COMMON_FOLDER, L"", 65001, 1, 0});
    AddFrame({0, dir, 65001, 1, 0});  // comes after the mark and does not undo it
    std::wstring shown, encodingShown;
    bool editEnabled = true, browseEnabled = true;
    ASSERT_EQ(Run({
        D::Do([&](HWND d) {
            shown = ItemText(d, IDC_SAVE_ALL_FOLDER);
            editEnabled = IsWindowEnabled(GetDlgItem(d, IDC_SAVE_ALL_FOLDER));
            browseEnabled = IsWindowEnabled(GetDlgItem(d, IDC_SAVE_ALL_BROWSE));
            encodingShown = ComboSelectedText(GetDlgItem(d, IDC_ENCODING_COMBO));
        }),
        D::Click(IDOK)}), 1u);
    EXPECT_EQ(shown, L"(the documents stay in their own folders)");
    EXPECT_FALSE(editEnabled);
    EXPECT_FALSE(browseEnabled);
    EXPECT_EQ(encodingShown, L"UTF-8 with signature");
    for (const auto& a : applied) {
        ASSERT_EQ(a.size(), 1u);
        // The empty folder is how a frame learns that its documents stay where they are.
        EXPECT_EQ(a[0].folder, L"");
        EXPECT_EQ(a[0].encoding, 65001u);
        EXPECT_EQ(a[0].signature, 1u);
    }
}

TEST_F(SaveAllAsTest, MixedSignaturesStartOnTheDefaultEntryAndAFailingFrameStopsTheRest) {
    // Frames are asked in the system's window order: the one made last first.
    AddFrame({0, L"", 65001, 0, 0});  // no folder: says nothing about the others
    // Made last, so it is asked and told first. Its signature disagrees with the other frame's for
    // the same code page, which leaves no common entry to preselect, and its -1 on apply ends the
    // round before the first frame hears anything.
    AddFrame({0, dir, 65001, 1, -1});
    std::wstring encodingShown, shown;
    ASSERT_EQ(Run({
        D::Do([&](HWND d) {
            encodingShown = ComboSelectedText(GetDlgItem(d, IDC_ENCODING_COMBO));
            shown = ItemText(d, IDC_SAVE_ALL_FOLDER);
        }),
        D::Click(IDOK)}), 1u);
    // OK without touching the list hands over the default marker and not 65001. The run still
    // returns 1 although a frame failed.
    EXPECT_EQ(encodingShown, L"Default");
    EXPECT_EQ(shown, dir);
    ASSERT_EQ(applied[1].size(), 1u);
    EXPECT_EQ(applied[1][0].encoding, SAVE_ALL_AS_DEFAULT_ENCODING);
    EXPECT_TRUE(applied[0].empty());
}

TEST_F(SaveAllAsTest, WithoutAnEncodingFromAnyFrameTheUserIsToldAndNothingIsSaved) {
    // The 1252 is lost because the query result is not 0; the next frame's encoding of 0 counts as
    // none. With no encoding left, no dialog opens, which is why the run below has no steps.
    AddFrame({-1, dir, 1252, 0, 0});
    AddFrame({0, dir, 0, 0, 0});  // answers, but fills nothing in
    CBoxCatcher boxes(IDOK);
    EXPECT_EQ(Run({}), 2u);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, L"No open document can be saved this way.");
    EXPECT_TRUE(applied[0].empty() && applied[1].empty());
}

TEST_F(SaveAllAsTest, AFolderThatCannotBeMadeKeepsTheDialogOpenAndCancelTellsNobody) {
    AddFrame({0, dir, 1252, 0, 0});
    CBoxCatcher boxes(IDOK);
    // a.txt is made as a file, so no folder can be created beneath it.
    const std::wstring bad = dir + L"\\a.txt\\sub";  // below a file
    ASSERT_TRUE(WriteFileText(dir + L"\\a.txt", "x"));
    bool backInFolder = false;
    // The focus is moved to the encoding list before OK, so finding it in the folder field
    // afterwards proves that the dialog put it there.
    EXPECT_EQ(Run({D::SetText(IDC_SAVE_ALL_FOLDER, bad.c_str()),
                   D::Do([](HWND d) { SetFocus(GetDlgItem(d, IDC_ENCODING_COMBO)); }), D::Click(IDOK),
                   D::Do([](HWND) {}),
                   [&](HWND d) {
                       // Returning false says the step is not done yet; a window without the
                       // folder field is not the dialog.
                       if (!GetDlgItem(d, IDC_SAVE_ALL_FOLDER)) return false;  // the dialog again
                       backInFolder = GetFocus() == GetDlgItem(d, IDC_SAVE_ALL_FOLDER);
                       return true;
                   },
                   D::Click(IDCANCEL)}), 2u);
    EXPECT_FALSE(boxes.Boxes().empty());
    EXPECT_TRUE(backInFolder);  // where the user corrects the folder
    EXPECT_TRUE(applied[0].empty());
}

TEST_F(SaveAllAsTest, AHungFrameOfAnotherThreadIsNotWaitedFor) {
    AddFrame({0, dir, 1252, 0, 0});
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE created = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // A message sent to a window of another thread waits until that thread looks for messages. The
    // host is therefore made inside the thread, which then blocks without pumping.
    std::thread hung([&] {
        CTestHost other;
        other.Create(true, L"hung");
        SetEvent(created);
        WaitForSingleObject(release, INFINITE);  // answers nothing while it waits
    });
    // The run may start only once the hung window exists, or the test would pass without meeting
    // it.
    WaitForSingleObject(created, INFINITE);
    const DWORD start = GetTickCount();
    EXPECT_EQ(Run({D::Click(IDOK)}), 1u);
    EXPECT_LT(GetTickCount() - start, 8000u);
    EXPECT_EQ(applied[0].size(), 1u);
    // Must come before the join, which would otherwise wait forever for a thread that waits for
    // this event.
    SetEvent(release);
    hung.join();
    CloseHandle(release);
    CloseHandle(created);
}

}  // namespace
