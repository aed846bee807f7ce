// Screenshots, the picture panel, the boast panel, sharing and the link opener, through the
// real scene: captures answered after the frame is drawn (the test image when nothing draws),
// the file written, the panel's picture sized from the capture, sends recorded or done the
// desktop's way, and links started as a program's single argument, never through a shell.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>

#include "boot/Data.hpp"
#include "catalogue/FishObject.hpp"
#include "menus/UI_Control.hpp"
#include "platform/camera.hpp"
#include "platform/link_opener.hpp"
#include "platform/physics.hpp"
#include "platform/scene.hpp"
#include "platform/screen_capture.hpp"
#include "platform/share.hpp"
#include "platform/widgets.hpp"
#include "run/GameCar.hpp"
#include "social/Boast_Menu.hpp"
#include "social/Picture_Menu.hpp"
#include "social/ShareNotice.hpp"
#include "support/game_fixture.hpp"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The width and height a PNG file's header gives.
// The RGB pixels of a PNG, rows from the top; empty when it does not decode.
std::vector<std::uint8_t> DecodePng(const std::string& bytes) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                                          &w, &h, &channels, 3);
  if (!pixels) return {};
  std::vector<std::uint8_t> rgb(pixels, pixels + static_cast<std::size_t>(w) * h * 3);
  stbi_image_free(pixels);
  return rgb;
}

std::pair<int, int> PngSize(const std::string& bytes) {
  if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
    return {0, 0};
  auto u32 = [&](std::size_t at) {
    return static_cast<int>(static_cast<unsigned char>(bytes[at]) << 24 | static_cast<unsigned char>(bytes[at + 1]) << 16 |
                            static_cast<unsigned char>(bytes[at + 2]) << 8 | static_cast<unsigned char>(bytes[at + 3]));
  };
  return {u32(16), u32(20)};
}

std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().string());
  std::sort(out.begin(), out.end());
  return out;
}

class PictureTest : public GameFixture {
 protected:
  void Boot() {
    Build(5);
    Frames(1);
    hub().SplashStartPanel->SetActive(false);
  }
  UI_Control& hub() { return *game.uiControl; }
  Picture_Menu& picture() { return *game.pictureMenu; }
  rt::RecordingShare& sent() { return dynamic_cast<rt::RecordingShare&>(scene->device().share()); }
  rt::TestImageCapture& screen() { return dynamic_cast<rt::TestImageCapture&>(scene->device().screenCapture()); }
  // The picture button of the main-menu bar, the bar opened first as a player does.
  void TakePicture() {
    hub().MainMenuAppearBtn_Onclick();
    Press("Picture_Menu_OpenWithScreenShot");
  }
};

TEST_F(PictureTest, ThePictureButtonFoldsTheBarCapturesTheScreenAndShowsItSizedToFiveHundredWide) {
  const struct {
    int w, h;
    float pictureHeight;
  } cases[] = {{1080, 2160, 1000.0f}, {720, 1280, 1280.0f * 500.0f / 720.0f}, {1920, 1080, 281.25f}, {1, 1, 500.0f}};
  Boot();
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    picture().Picture_Menu_Close();
    screen().SetScreenSize(c.w, c.h);
    TakePicture();
    EXPECT_FALSE(hub().MainMenuBtns->activeSelf());  // folded away before the capture
    ASSERT_NE(hub().tex, nullptr);
    EXPECT_EQ(hub().tex->width, c.w);
    EXPECT_EQ(hub().tex->height, c.h);
    EXPECT_EQ(hub().pictureImageSize.x, 500.0f);
    EXPECT_FLOAT_EQ(hub().pictureImageSize.y, c.pictureHeight);
    EXPECT_TRUE(picture().ActiveStateGet());
    const auto* rect = picture().PictureImage->gameObject().GetComponent<rt::RectTransform>();
    EXPECT_EQ(rect->size.x, 500.0f);
    EXPECT_FLOAT_EQ(rect->size.y, c.pictureHeight);
    ASSERT_NE(picture().PictureImage->sprite, nullptr);
    EXPECT_EQ(picture().PictureImage->sprite->pixels, hub().tex);  // the capture itself is shown
    // The file is the capture, as PNG.
    const std::string file = ReadAll(Data::screenShotFile);
    EXPECT_EQ(PngSize(file), std::make_pair(c.w, c.h));
    EXPECT_EQ(file, rt::EncodePng(*hub().tex));
  }
  // The panel goes with its close button and the back key.
  Press("Picture_Menu_Close");
  EXPECT_FALSE(picture().ActiveStateGet());
  TakePicture();
  hub().EscapeKeyDown();
  EXPECT_FALSE(picture().ActiveStateGet());
}

TEST_F(PictureTest, ASecondCaptureLetsTheFirstGoAndTheFileHoldsTheSecond) {
  Boot();
  TakePicture();
  std::weak_ptr<const rt::CapturedImage> first = hub().tex;
  const std::string firstFile = ReadAll(Data::screenShotFile);
  // The capture starts by letting the last one go; the new one arrives once the frame is drawn.
  hub().ScreenShotCapture(1);
  EXPECT_EQ(hub().tex, nullptr);
  Frames(1);
  ASSERT_NE(hub().tex, nullptr);
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(hub().tex->serial, 2u);
  const std::string second = ReadAll(Data::screenShotFile);
  EXPECT_NE(second, firstFile);
  EXPECT_EQ(second, rt::EncodePng(*hub().tex));
}

TEST_F(PictureTest, TheEncodedPictureIsAValidPngOfTheCapturedPixels) {
  // A small image, read back by a PNG decoder: every pixel as captured.
  rt::CapturedImage image;
  image.width = 3;
  image.height = 2;
  image.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
  const std::string png = rt::EncodePng(image);
  ASSERT_EQ(PngSize(png), std::make_pair(3, 2));
  EXPECT_EQ(png.substr(png.size() - 8, 4), "IEND");
  EXPECT_EQ(DecodePng(png), image.rgb);
  EXPECT_TRUE(rt::EncodePng(rt::CapturedImage{}).empty());
  // A whole-screen capture: compressed, and still every pixel.
  rt::CapturedImage big{720, 1280, std::vector<std::uint8_t>(720 * 1280 * 3)};
  for (std::size_t i = 0; i < big.rgb.size(); ++i) big.rgb[i] = static_cast<std::uint8_t>(i / 3 % 251);
  const std::string bigPng = rt::EncodePng(big);
  ASSERT_EQ(PngSize(bigPng), std::make_pair(720, 1280));
  EXPECT_LT(bigPng.size(), big.rgb.size() / 2);
  EXPECT_EQ(DecodePng(bigPng), big.rgb);
}

TEST_F(PictureTest, SavingKeepsACopyUnderATimeStampedNameAndDoesNothingWithoutACapture) {
  Boot();
  const std::string folder = Data::saveImgFilePath;
  ASSERT_TRUE(fs::is_directory(folder));
  // No capture yet: the button does nothing.
  picture().Picture_Menu_ActiveTrue();
  Press("SaveBtnOnClick");
  EXPECT_TRUE(FilesIn(folder).empty());
  EXPECT_FALSE(hub().ShareNotice->ActiveStateGet());
  picture().Picture_Menu_Close();

  TakePicture();
  std::vector<std::string> before;
  for (int press = 1; press <= 2; ++press) {
    Press("SaveBtnOnClick");
    const std::vector<std::string> saved = FilesIn(folder);
    ASSERT_EQ(saved.size(), static_cast<std::size_t>(press));  // presses in the same second get their own names
    std::string added;
    for (const std::string& path : saved)
      if (std::find(before.begin(), before.end(), path) == before.end()) added = path;
    EXPECT_TRUE(std::regex_match(fs::path(added).filename().string(), std::regex(R"(Lunamere-\d{8}-\d{6}(-1)?\.png)")))
        << added;
    EXPECT_EQ(ReadAll(added), ReadAll(Data::screenShotFile));
    // The notice says where it went.
    EXPECT_TRUE(hub().ShareNotice->ActiveStateGet());
    EXPECT_NE(hub().ShareNotice->NoticeText->text.find(added), std::string::npos);
    before = saved;
  }
  Frames(250);  // and goes by itself
  EXPECT_FALSE(hub().ShareNotice->ActiveStateGet());
}

TEST_F(PictureTest, SharesCarryTheStoreLinkAndTheCaptureWhenItsFileExists) {
  Boot();
  Data::GooglePlayURL = "https://store.example/app?id=lunamere";
  // The share-link button: text only.
  hub().MainMenuAppearBtn_Onclick();
  Press("ShareAndroid_UrlText");
  ASSERT_EQ(sent().sent().size(), 1u);
  const rt::ShareIntent& link = sent().sent()[0];
  EXPECT_EQ(link.action, "android.intent.action.SEND");
  EXPECT_EQ(link.type, "text/plain");
  EXPECT_EQ(link.subject, "");
  EXPECT_EQ(link.title, "");
  EXPECT_EQ(link.text, Data::GooglePlayURL);
  EXPECT_EQ(link.stream, "");

  // The picture panel's share sends the file already written; no new capture.
  TakePicture();
  const auto captures = scene->device().screenCapture().captures();
  Press("BoastBtnOnClick");
  EXPECT_EQ(scene->device().screenCapture().captures(), captures);
  ASSERT_EQ(sent().sent().size(), 2u);
  const rt::ShareIntent& image = sent().sent()[1];
  EXPECT_EQ(image.type, "image/*");
  EXPECT_EQ(image.text, Data::GooglePlayURL);
  EXPECT_EQ(image.stream, Data::screenShotFile);
  EXPECT_TRUE(image.authority.ends_with(".fileprovider"));

  // The file gone: the intent goes with the text alone.
  fs::remove(Data::screenShotFile);
  hub().ShareAndroidScreenShotWithText();
  ASSERT_EQ(sent().sent().size(), 3u);
  EXPECT_EQ(sent().sent()[2].type, "image/*");
  EXPECT_EQ(sent().sent()[2].stream, "");
}

TEST_F(PictureTest, TheDesktopShareCopiesTheLinkToTheClipboardAndKeepsThePictureInThePictureFolder) {
  Boot();
  std::vector<std::string> clipboard;
  scene->device().SetShare(std::make_unique<rt::DesktopShare>([&](const std::string& t) {
    clipboard.push_back(t);
    return true;
  }));
  // No store link configured: nothing to copy, nothing said.
  Data::GooglePlayURL.clear();
  hub().ShareAndroid_UrlText();
  EXPECT_TRUE(clipboard.empty());
  EXPECT_FALSE(hub().ShareNotice->ActiveStateGet());

  Data::GooglePlayURL = "https://store.example/app?id=lunamere";
  hub().ShareAndroid_UrlText();
  ASSERT_EQ(clipboard.size(), 1u);
  EXPECT_EQ(clipboard[0], Data::GooglePlayURL);
  EXPECT_TRUE(hub().ShareNotice->ActiveStateGet());
  EXPECT_NE(hub().ShareNotice->NoticeText->text.find("clipboard"), std::string::npos);

  // The boast panel's button: the screen with the panel is captured and the picture kept.
  hub().MainMenuAppearBtn_Onclick();
  game.boastMenu->FishSetAndActive(20);
  Press("BoastBtn_OnClick");
  EXPECT_TRUE(hub().MainMenuBtns->activeSelf());  // the boast button leaves the bar as it is
  EXPECT_FALSE(picture().ActiveStateGet());
  const std::vector<std::string> kept = FilesIn(Data::saveImgFilePath);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadAll(kept[0]), ReadAll(Data::screenShotFile));
  EXPECT_NE(hub().ShareNotice->NoticeText->text.find(kept[0]), std::string::npos);
  EXPECT_EQ(clipboard.size(), 1u);

  // A clipboard that refuses the text: the notice says it could not be shared.
  scene->device().SetShare(std::make_unique<rt::DesktopShare>([](const std::string&) { return false; }));
  hub().ShareNotice->Close();
  hub().ShareAndroid_UrlText();
  EXPECT_TRUE(hub().ShareNotice->ActiveStateGet());
  EXPECT_NE(hub().ShareNotice->NoticeText->text.find("could not"), std::string::npos);
}

TEST_F(PictureTest, TheBoastPanelShowsTheNewCarScaledForItsLevelOrTheChampionship) {
  Boot();
  Boast_Menu& b = *game.boastMenu;
  const struct {
    int level;
    float factor, drop;
  } cases[] = {{20, 1.0f, 0.45f}, {21, 0.7068f, 1.2f}, {0, 0.7468f, 0.45f}, {6, 0.7168f, 0.45f},
               {12, 0.8468f, 0.45f}, {47, 0.825f, 0.45f}, {49, 0.7068f, 1.2f}, {81, 0.825f, 0.45f}};
  rt::GameObject* previous = nullptr;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // The template's own collider gives the size the panel scales by.
    rt::GameObject& probe = scene->Instantiate(game.fishObject->LevelFishPrefab_List[c.level]);
    const rt::Vec3 size = probe.GetComponent<rt::BoxCollider>()->size;
    probe.RemoveComponent<GameCar>();
    probe.RemoveComponent<rt::RigidBody>();
    probe.RemoveComponent<rt::BoxCollider>();
    probe.SetActive(false);

    b.FishSetAndActive(c.level);
    Frames(1);
    EXPECT_TRUE(b.ActiveStateGet());
    EXPECT_TRUE(b.LevelImg->activeSelf());
    EXPECT_FALSE(b.ChampionshipCarObject->activeSelf());
    EXPECT_EQ(b.LevelText->text, std::to_string(c.level));
    ASSERT_NE(b.gameObjectFishNow, nullptr);
    rt::GameObject& model = *b.gameObjectFishNow;
    EXPECT_EQ(model.parent(), &b.FishBtnImg->gameObject());
    EXPECT_EQ(model.GetComponent<GameCar>(), nullptr);
    EXPECT_EQ(model.GetComponent<rt::RigidBody>(), nullptr);
    EXPECT_EQ(model.GetComponent<rt::BoxCollider>(), nullptr);
    EXPECT_EQ(model.layer, Boast_Menu::kModelLayer);
    const float scale = 590.0f / size.z * c.factor;
    EXPECT_FLOAT_EQ(b.scaleFact, scale);
    EXPECT_FLOAT_EQ(model.localScale().x, scale);
    EXPECT_FLOAT_EQ(model.localPosition().y, -(size.y * scale) * c.drop);
    EXPECT_FLOAT_EQ(model.localPosition().z, -200.0f);
    if (previous) {
      EXPECT_FALSE(previous->activeInHierarchy());  // the earlier car is gone
      EXPECT_EQ(previous->parent(), nullptr);
    }
    previous = &model;
  }
  b.FishSetAndActive(89);
  EXPECT_EQ(b.gameObjectFishNow, nullptr);
  EXPECT_FALSE(previous->activeInHierarchy());
  EXPECT_FALSE(b.LevelImg->activeSelf());
  EXPECT_TRUE(b.ChampionshipCarObject->activeSelf());
  EXPECT_TRUE(b.ChampionshipTextObject->activeSelf());
  EXPECT_TRUE(b.ActiveStateGet());
  Press("ColseBtn_OnClick");
  EXPECT_FALSE(b.ActiveStateGet());
}

class LinkOpenerTest : public ::testing::Test {
 protected:
  LinkOpenerTest() : root(fs::temp_directory_path() / ("lunamere-links-" + std::to_string(::getpid()))) {
    fs::create_directories(root);
  }
  ~LinkOpenerTest() override { fs::remove_all(root); }
  // A stand-in for the desktop's opener that writes how many arguments it got, then each.
  std::string Recorder() {
    const std::string script = (root / "opener").string();
    std::ofstream(script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > \""
                          << (root / "args").string() << "\"\n";
    fs::permissions(script, fs::perms::owner_all);
    return script;
  }
  fs::path root;
};

TEST_F(LinkOpenerTest, ALinkIsTheProgramsOneArgumentAndNoShellReadsIt) {
  const std::string opener = Recorder();
  const std::string marker = (root / "PWNED").string();
  const std::vector<std::string> links = {
      "https://store.example/app?id=lunamere&hl=en",
      "market://details?id=a b \"quoted\" 'single'",
      "x; touch " + marker + " && echo $(touch " + marker + ") `touch " + marker + "`",
  };
  for (const std::string& link : links) {
    rt::SpawnLinkOpener o(opener);
    o.Open(link);
    ASSERT_EQ(o.started(), 1) << link;
    EXPECT_EQ(o.WaitAll(), 1);
    std::ifstream in(root / "args");
    std::string count, arg;
    std::getline(in, count);
    std::getline(in, arg);
    EXPECT_EQ(count, "1") << link;
    EXPECT_EQ(arg, link);
    EXPECT_FALSE(fs::exists(marker));
  }
}

TEST_F(LinkOpenerTest, AnEmptyLinkStartsNothingAndAMissingProgramIsReportedNotFatal) {
  rt::SpawnLinkOpener o(Recorder());
  o.Open("");
  EXPECT_EQ(o.started(), 0);
  EXPECT_FALSE(fs::exists(root / "args"));
  rt::SpawnLinkOpener missing((root / "no-such-opener").string());
  missing.Open("https://store.example/");
  EXPECT_EQ(missing.started() + missing.failed(), 1);
  EXPECT_EQ(missing.WaitAll(), 0);  // started or not, it never opened the link

  // The device hands only links that say something to its opener.
  rt::Device device((root / "data").string());
  device.OpenLink("");
  device.OpenLink("market://details?id=lunamere");
  const auto& recorded = dynamic_cast<rt::RecordingLinkOpener&>(device.linkOpener()).opened();
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0], "market://details?id=lunamere");
}

}  // namespace
