// The application manager over archives that the test writes: the saver's
// names, the settings key and the work folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>

#include "app/app_manager.h"
#include "support/error_codes.h"
#include "support/path.h"
#include "support/scratch_folder.h"

namespace {

class AppManagerTest : public ScratchFolderTest {
protected:
    std::string MakeArchive(const std::string& title, const std::string& publisher) {
        return MakeArchive(title.c_str(), publisher.c_str());
    }

    // A null text leaves the record's reference without text.
    std::string MakeArchive(const char* title, const char* publisher) {
        std::string path = PathOf("saver" + std::to_string(++archives) + ".pak");
        cPakFile_Saver archive(path, false, 0, 2, fileAccessRead | fileAccessWrite);
        archive.SaverInfo().SetTitle(title);
        archive.SaverInfo().SetPublisher(publisher);
        archive.SaverInfo().Store();
        return path;
    }

    // HKEY_LOCAL_MACHINE\Software\publisher\title of the test prefix; removed after.
    void SetProgramDir(const std::string& keyPath, const char* folder) {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, keyPath.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                                  &key, nullptr),
                  ERROR_SUCCESS);
        if (folder)
            RegSetValueExA(key, "ProgramDir", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder),
                           static_cast<DWORD>(std::strlen(folder) + 1));
        RegCloseKey(key);
        createdKey = keyPath;
    }

    void TearDown() override {
        if (!createdKey.empty())
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, createdKey.c_str());
        ScratchFolderTest::TearDown();
    }

    std::string createdKey;
    int archives = 0;
};

}  // namespace

TEST_F(AppManagerTest, TakesTheNamesFromTheArchiveAndWorksInTheTemporaryFolder) {
    cAppManZVO manager(MakeArchive("Ocean Dreams", "Blue Fin").c_str());
    EXPECT_STREQ(manager.title, "Ocean Dreams");
    EXPECT_STREQ(manager.publisher, "Blue Fin");
    EXPECT_STREQ(manager.keyPath, "Software\\Blue Fin\\Ocean Dreams");
    EXPECT_EQ(manager.workFolder, TempFolder());
    ASSERT_NE(manager.archive, nullptr);
}

TEST_F(AppManagerTest, AnInstalledProgramDirIsTheWorkFolderVerbatim) {
    SetProgramDir("Software\\Test Publisher\\Test Saver", "D:\\Savers\\Test");
    cAppManZVO manager(MakeArchive("Test Saver", "Test Publisher").c_str());
    EXPECT_STREQ(manager.workFolder, "D:\\Savers\\Test");
}

TEST_F(AppManagerTest, AKeyWithoutProgramDirLeavesTheTemporaryFolder) {
    SetProgramDir("Software\\Test Publisher\\Test Saver", nullptr);
    cAppManZVO manager(MakeArchive("Test Saver", "Test Publisher").c_str());
    EXPECT_EQ(manager.workFolder, TempFolder());
}

TEST_F(AppManagerTest, AFileWithoutAnArchiveThrowsAndStaysClosed) {
    std::string plain = PathOf("plain.scr");
    std::ofstream(plain, std::ios::binary) << std::string(4096, 'x');
    EXPECT_THROW(cAppManZVO manager(plain.c_str()), std::runtime_error);
    // Nothing holds the file open any more.
    EXPECT_TRUE(DeleteFileA(plain.c_str()));
}

TEST_F(AppManagerTest, ANameThatDoesNotFitIsRefusedRatherThanCut) {
    const std::string archive = MakeArchive(std::string(64, 'T'), "P");
    EXPECT_THROW(cAppManZVO manager(archive.c_str()), std::runtime_error);
    const std::string fits = MakeArchive(std::string(63, 'T'), std::string(63, 'P'));
    cAppManZVO manager(fits.c_str());
    EXPECT_EQ(std::string(manager.title), std::string(63, 'T'));
}

TEST_F(AppManagerTest, ARecordWithoutTitleOrPublisherIsADamagedArchive) {
    const struct {
        const char* title;
        const char* publisher;
    } cases[] = {{nullptr, "Blue Fin"}, {"Ocean Dreams", nullptr}, {nullptr, nullptr}};
    for (const auto& c : cases) {
        const std::string archive = MakeArchive(c.title, c.publisher);
        try {
            cAppManZVO manager(archive.c_str());
            ADD_FAILURE() << "opened " << archive;
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), ErrorText(errCorrupt) + " " + archive);
        }
        // The failed manager let go of the file.
        EXPECT_TRUE(DeleteFileA(archive.c_str())) << archive;
    }
}
