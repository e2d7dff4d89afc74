// The Debian package as a user gets it: made by cpack into a folder of its
// own, checked with Debian's and freedesktop's own tools, and its programs
// run out of the unpacked tree, away from the build and the sources.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/run_cli.h"
#include "support/temp_dir.h"

namespace borvik::testing {
namespace {

namespace fs = std::filesystem;

const std::string kMetainfo = "usr/share/metainfo/io.github.borvik.borvik.metainfo.xml";

class Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = std::make_unique<TempDir>();
    const CliRun made = RunCommand("cpack -G DEB --config " +
                                       Quote(BORVIK_BINARY_DIR "/CPackConfig.cmake") + " -B " +
                                       Quote(folder_->Path()),
                                   folder_->Path());
    ASSERT_EQ(made.status, 0) << made.out << made.err;
    for (const auto& entry : fs::directory_iterator(folder_->Path())) {
      if (entry.path().extension() == ".deb") deb_ = entry.path();
    }
    ASSERT_FALSE(deb_.empty()) << made.out;
    root_ = *folder_ / "root";
    const CliRun unpacked =
        RunCommand("dpkg-deb -x " + Quote(deb_) + " " + Quote(root_), folder_->Path());
    ASSERT_EQ(unpacked.status, 0) << unpacked.err;
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    if (deb_.empty()) GTEST_SKIP() << "no package was made";
  }

  static std::string Field(const std::string& name) {
    const CliRun field = RunCommand("dpkg-deb -f " + Quote(deb_) + " " + name, folder_->Path());
    EXPECT_EQ(field.status, 0) << field.err;
    return field.out;
  }

  // The commands `borvik-cli --help` lists, as a user reads them there.
  static std::vector<std::string> CliCommands(const std::string& help) {
    std::vector<std::string> commands;
    const std::regex line("\n  borvik-cli ([a-z][a-z-]*)");
    const std::string text = "\n" + help;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
      commands.push_back((*it)[1]);
    }
    return commands;
  }

  static std::unique_ptr<TempDir> folder_;
  static fs::path deb_;
  static fs::path root_;
};

std::unique_ptr<TempDir> Package::folder_;
fs::path Package::deb_;
fs::path Package::root_;

TEST_F(Package, LintianFindsNoErrorOrWarning) {
  const CliRun lintian = RunCommand("lintian --fail-on error,warning " + Quote(deb_), "/");
  EXPECT_EQ(lintian.status, 0) << lintian.out << lintian.err;
  EXPECT_EQ(lintian.out.find("E: "), std::string::npos) << lintian.out;
  EXPECT_EQ(lintian.out.find("W: "), std::string::npos) << lintian.out;
}

TEST_F(Package, IsTheProgramsVersionAndDependsOnTheLibrariesItLinks) {
  const CliRun version = RunCommand(Quote(root_ / "usr/bin/borvik-cli") + " --version", "/");
  ASSERT_EQ(version.status, 0) << version.err;
  EXPECT_EQ("borvik-cli " + Field("Version"), version.out);
  EXPECT_EQ(Field("Package"), "borvik\n");
  const CliRun arch = RunCommand("dpkg --print-architecture", "/");
  EXPECT_EQ(Field("Architecture"), arch.out);

  // What the programs link, found by dpkg-shlibdeps, and what they load at
  // run time, which it cannot see.
  const std::string depends = Field("Depends");
  std::set<std::string> named;
  const std::regex name(R"((^|[,|]) *([a-z0-9][a-z0-9.+-]*))");
  for (std::sregex_iterator it(depends.begin(), depends.end(), name), end; it != end; ++it) {
    named.insert((*it)[2]);
  }
  for (const char* package : {"libc6", "libstdc++6", "libwxgtk3.2-1", "libwxgtk-gl3.2-1",
                              "libpugixml1v5", "libcairo2", "libpangocairo-1.0-0", "libglew2.2",
                              "libegl1", "libegl-mesa0", "libgl1-mesa-dri",
                              "fonts-ipafont-gothic"}) {
    EXPECT_TRUE(named.contains(package)) << package << " missing from " << depends;
  }
}

TEST_F(Package, HoldsTheProgramsTheirDataAndWhatTheDesktopReads) {
  for (const char* path :
       {"usr/bin/borvik", "usr/bin/borvik-cli", "usr/share/man/man1/borvik.1.gz",
        "usr/share/man/man1/borvik-cli.1.gz", "usr/share/doc/borvik/copyright",
        "usr/share/doc/borvik/changelog.gz", "usr/share/applications/borvik.desktop",
        "usr/share/mime/packages/borvik.xml", "usr/share/icons/hicolor/16x16/apps/borvik.png",
        "usr/share/icons/hicolor/256x256/apps/borvik.png"}) {
    EXPECT_TRUE(fs::is_regular_file(root_ / path)) << path;
  }
  EXPECT_TRUE(fs::is_regular_file(root_ / kMetainfo));

  // Every file of the program's data is there, those added later too; the
  // desktop's own files go to their places instead.
  const std::set<std::string> desktopFiles{"borvik.desktop", "borvik-mime.xml",
                                           "io.github.borvik.borvik.metainfo.xml.in"};
  const fs::path source(BORVIK_SOURCE_DIR);
  const fs::path share = root_ / "usr/share/borvik";
  for (const fs::path& top : {source / "data", source / "TEX"}) {
    for (const auto& entry : fs::recursive_directory_iterator(top)) {
      if (!entry.is_regular_file() || entry.path().filename() == "README.md") continue;
      const fs::path relative = fs::relative(entry.path(), top.filename() == "TEX" ? source : top);
      if (desktopFiles.contains(relative.string())) {
        EXPECT_FALSE(fs::exists(share / relative)) << relative;
        continue;
      }
      ASSERT_TRUE(fs::is_regular_file(share / relative)) << relative << " not installed";
      EXPECT_TRUE(ReadBytes(share / relative) == ReadBytes(entry.path())) << relative;
    }
  }
}

TEST_F(Package, ProgramsRunFromTheUnpackedTreeAndFindTheirData) {
  TempDir elsewhere;
  const CliRun window = RunCommand("env -u DISPLAY " + Quote(root_ / "usr/bin/borvik") +
                                       " --version",
                                   elsewhere.Path());
  EXPECT_EQ(window.status, 0) << window.err;
  EXPECT_EQ(window.out, "borvik " BORVIK_VERSION "\n");

  // Drawn with the package's own textures, it is the same picture as the
  // build's.
  const std::string example = Quote(BORVIK_SOURCE_DIR "/examples/b-1.csv");
  const CliRun packaged = RunCommand(
      Quote(root_ / "usr/bin/borvik-cli") + " render " + example + " packaged.png --legend",
      elsewhere.Path());
  EXPECT_EQ(packaged.status, 0) << packaged.err;
  EXPECT_EQ(packaged.err, "");
  const CliRun built = RunCommand(
      std::string(BORVIK_CLI) + " render " + example + " built.png --legend", elsewhere.Path());
  ASSERT_EQ(built.status, 0) << built.err;
  EXPECT_TRUE(ReadBytes(elsewhere / "packaged.png") == ReadBytes(elsewhere / "built.png"));

  const CliRun imported =
      RunCommand(Quote(root_ / "usr/bin/borvik-cli") + " import " +
                     Quote(BORVIK_TEST_DATA "/exchange/official/BED0400.XML") + " bed.csv",
                 elsewhere.Path());
  EXPECT_EQ(imported.status, 0) << imported.err;
}

TEST_F(Package, ManPagesOpenByNameWithoutWarningsAndShowEveryCommand) {
  const std::string manpath = "MANPATH=" + Quote(root_ / "usr/share/man") + " MANWIDTH=80 ";
  for (const char* program : {"borvik", "borvik-cli"}) {
    const CliRun shown = RunCommand("LANG=C.UTF-8 " + manpath + "man --warnings " + program, "/");
    EXPECT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.err, "") << program;
    EXPECT_NE(shown.out.find(std::string(program) + " - "), std::string::npos) << shown.out;
    const CliRun whatis = RunCommand("lexgrog " + Quote(root_ / "usr/share/man/man1" /
                                                        (std::string(program) + ".1.gz")),
                                     "/");
    EXPECT_EQ(whatis.status, 0) << whatis.out;
  }

  const CliRun page = RunCommand("LANG=C.UTF-8 " + manpath + "man borvik-cli", "/");
  const CliRun help = RunCli("--help", "/");
  const std::vector<std::string> commands = CliCommands(help.out);
  ASSERT_FALSE(commands.empty()) << help.out;
  for (const std::string& command : commands) {
    // Each command's own first usage line, as the page sets it.
    const CliRun usage = RunCli(command + " --help", "/");
    ASSERT_EQ(usage.status, 0) << command;
    const std::string synopsis =
        std::regex_replace(usage.out.substr(0, usage.out.find('\n')), std::regex("^[^:]*: "), "");
    EXPECT_NE(page.out.find(synopsis), std::string::npos) << command << " missing:\n" << page.out;
  }
}

TEST_F(Package, MetainfoIsValidWithItsDesktopEntryAndNamesThisRelease) {
  const CliRun valid = RunCommand("appstreamcli validate-tree --no-net " + Quote(root_), "/");
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;

  pugi::xml_document metainfo;
  ASSERT_TRUE(metainfo.load_file((root_ / kMetainfo).c_str()));
  const pugi::xml_node component = metainfo.child("component");
  EXPECT_STREQ(component.child("releases").child("release").attribute("version").value(),
               BORVIK_VERSION);
  EXPECT_STREQ(component.child("project_license").text().get(), "GPL-2.0-or-later");
  int screenshots = 0;
  for (const pugi::xml_node shot : component.child("screenshots").children("screenshot")) {
    const std::string image = shot.child("image").text().get();
    const fs::path name = fs::path(image).filename();
    EXPECT_TRUE(fs::is_regular_file(fs::path(BORVIK_SOURCE_DIR) / "docs" / name)) << image;
    ++screenshots;
  }
  EXPECT_GT(screenshots, 0);
  std::set<std::string> languages;
  for (const pugi::xml_node p : component.child("description").children("p")) {
    languages.insert(p.attribute("xml:lang").as_string("en"));
  }
  EXPECT_EQ(languages, (std::set<std::string>{"en", "ja"}));
}

TEST_F(Package, ChangelogNamesThisVersion) {
  const fs::path changelog = *folder_ / "changelog";
  const CliRun unzipped =
      RunCommand("zcat " + Quote(root_ / "usr/share/doc/borvik/changelog.gz"), "/");
  ASSERT_EQ(unzipped.status, 0) << unzipped.err;
  WriteBytes(changelog, unzipped.out);
  const CliRun version = RunCommand("dpkg-parsechangelog -l " + Quote(changelog) + " -S Version", "/");
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, BORVIK_VERSION "\n");
}

TEST_F(Package, DesktopEntryValidatesWithoutHints) {
  const CliRun valid = RunCommand(
      "desktop-file-validate " + Quote(root_ / "usr/share/applications/borvik.desktop"), "/");
  EXPECT_EQ(valid.status, 0);
  EXPECT_EQ(valid.out + valid.err, "");
}

// What a file manager makes of each file once the package's types and entry
// are in the user's data folder, and which program it offers for it.
TEST_F(Package, FileManagerKnowsBorviksFilesAndOffersBorvikForThem) {
  TempDir desktop;
  const fs::path data = desktop / "data";
  fs::create_directories(data / "mime/packages");
  fs::create_directories(data / "applications");
  fs::create_directories(desktop / "config");
  fs::copy_file(root_ / "usr/share/mime/packages/borvik.xml", data / "mime/packages/borvik.xml");
  fs::copy_file(root_ / "usr/share/applications/borvik.desktop",
                data / "applications/borvik.desktop");
  ASSERT_EQ(RunCommand("update-mime-database " + Quote(data / "mime"), "/").status, 0);
  ASSERT_EQ(RunCommand("update-desktop-database " + Quote(data / "applications"), "/").status, 0);

  // No desktop session: xdg-mime asks shared-mime-info itself. The system's
  // own types are there, the user's settings are not.
  const std::string environment =
      "env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID"
      " XDG_DATA_HOME=" + Quote(data) + " XDG_CONFIG_HOME=" + Quote(desktop / "config") +
      " XDG_CONFIG_DIRS=" + Quote(desktop / "config");
  const std::string official = ReadBytes(BORVIK_TEST_DATA "/exchange/official/BED0110.XML");
  const std::string real =
      ReadBytes(BORVIK_TEST_DATA "/exchange/real/BOREHOLE_K-NET_BED10121000010001.xml");
  struct Case {
    const char* name;
    std::string bytes;
    const char* type;
  };
  const std::vector<Case> cases{
      {"x.borvik", R"({"format": "borvik-log", "version": 1})", "application/x-borvik"},
      {"survey.borvik-section", R"({"format": "borvik-section"})",
       "application/x-borvik-section"},
      {"b-1.csv", ReadBytes(BORVIK_SOURCE_DIR "/examples/b-1.csv"), "text/csv"},
      // Delivered (Shift_JIS), renamed as open data, and without a name to go by.
      {"BED0001.XML", official, "application/x-boring-exchange+xml"},
      {"BOREHOLE_K-NET_BED10121000010001.xml", real, "application/xml"},
      {"boring-log", real, "application/x-boring-exchange+xml"},
      {"shift-jis-log", official, "application/x-boring-exchange+xml"},
      {"notes.xml", "<?xml version=\"1.0\"?><notes/>", "application/xml"},
  };
  TempDir files;
  for (const Case& c : cases) {
    WriteBytes(files / c.name, c.bytes);
    const CliRun type = RunCommand(
        environment + " XDG_DATA_DIRS=/usr/share xdg-mime query filetype " + c.name, files.Path());
    EXPECT_EQ(type.out, std::string(c.type) + "\n") << c.name << ": " << type.err;
  }

  // The system's other programs are left out, so the answer is the entry's.
  for (const char* type : {"application/x-borvik", "application/x-borvik-section", "text/csv",
                           "application/x-boring-exchange+xml", "application/xml"}) {
    const CliRun offered = RunCommand(environment + " XDG_DATA_DIRS=" + Quote(desktop / "none") +
                                          " xdg-mime query default " + type,
                                      "/");
    EXPECT_EQ(offered.out, "borvik.desktop\n") << type;
  }
}

}  // namespace
}  // namespace borvik::testing
