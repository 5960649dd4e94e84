// The sound player: recorded requests, ids with generations, package lookup by stem.
#include <fstream>

#include "EngineTest.h"
#include "engine/SoundPlayer.h"

using eng::SoundPlayer;
using enginetest::EngineTest;

namespace {

// A backend that, like SDL_mixer, hands the freed channel 0 to every new sound.
class ChannelZeroBackend : public eng::SoundBackend {
  public:
    // Channel numbers in the order the player asked to stop them. An empty list proves that a stop
    // request never got as far as the backend.
    std::vector<int> stopped;
    std::vector<std::string> played, preloaded;
    // -1 lies outside the 0 to 1 range that the player hands over, so a volume that was never set
    // cannot pass for a correct one.
    float music = -1, effects = -1;
    void preload(const std::string& path) override { preloaded.push_back(path); }
    // With the same channel for each sound, the channel number cannot tell two sounds apart; only
    // the player's ids can.
    int play(const std::string& path, bool) override {
        played.push_back(path);
        return 0;
    }
    void stopChannel(int channel) override { stopped.push_back(channel); }
    void stopAllChannels() override {}
    // No channel ever reports that its sound has ended, so a stop that is held back cannot be put
    // down to an idle channel.
    bool channelPlaying(int) const override { return true; }
    std::vector<std::string> musics;
    void playMusic(const std::string& path, bool) override { musics.push_back(path); }
    void setMusicVolume(float v) override { music = v; }
    void setEffectsVolume(float v) override { effects = v; }
};

}  // namespace

class SoundPlayerTest : public EngineTest {
  protected:
    // The base set-up runs first, so the resources folder chosen here is the one in force when a
    // test body starts.
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = enginetest::scratchDir("sounds");
        // The files hold the word "sound" and no audio, which is enough because the tests compare
        // only names and calls. Shower exists with two extensions to show which one wins.
        for (const char* f : {"Shower.ogg", "Shower.wav", "Click.wav", "Tune.mp3", "Exact.m4a"})
            std::ofstream(dir_ + "/" + f) << "sound";
        eng::Director::instance().fileUtils().setResourcesDir(dir_);
    }
    SoundPlayer& player() { return eng::Director::instance().soundPlayer(); }
    std::string dir_;
};

TEST_F(SoundPlayerTest, NamesResolveToThePackagedStem) {
    struct Case {
        const char* request;
        const char* file;  // "" = nothing
    } cases[] = {
        {"Shower.m4a", "Shower.ogg"},  // .ogg before .wav
        {"Shower.mp3", "Shower.ogg"}, {"Click.mp3", "Click.wav"},
        {"Tune.m4a", "Tune.mp3"},     {"Exact.m4a", "Exact.m4a"},  // an exact file wins
        {"Click", "Click.wav"},       {"Missing.mp3", ""},
        {"../sounds/Click.wav", ""},  {"", ""},
    };
    for (const Case& c : cases) {
        // An empty file name must give an empty path, not the bare folder with a slash. The "../"
        // request expects this too, although Click.wav resolves when asked for by its plain name.
        const std::string want = c.file[0] ? dir_ + "/" + c.file : "";
        EXPECT_EQ(player().resolve(c.request), want) << c.request;
    }
}

// The test sets no backend, so ids and records must come from the player alone. The first play
// gets id 1, and the missing sound still uses up id 2.
TEST_F(SoundPlayerTest, SilentPlayerCountsIdsAndRecordsEveryRequest) {
    SoundPlayer& p = player();
    p.preloadEffect("Click.mp3");
    EXPECT_EQ(p.playEffect("Shower.m4a", true), 1u);
    EXPECT_EQ(p.playEffect("Missing.mp3"), 2u) << "an unplayable sound still gets an id";
    p.stopEffect(1);
    p.stopAllEffects();
    p.playBackgroundMusic("MainScreen Sound.mp3", true);
    p.setBackgroundMusicVolume(10.0f);
    p.setEffectsVolume(0.0f);

    const auto& e = p.events();
    // A fatal check, since the loop indexes ops by the event count and the lines below read fixed
    // positions; a different count would read past an end.
    ASSERT_EQ(e.size(), 8u);
    const char* ops[] = {"preload",  "play",  "play",         "stop",
                         "stop_all", "music", "music_volume", "effects_volume"};
    for (size_t i = 0; i < e.size(); ++i) EXPECT_EQ(e[i].op, ops[i]) << i;
    EXPECT_EQ(e[1].file, "Shower.m4a") << "the requested name is recorded, not the packaged one";
    EXPECT_TRUE(e[1].loop);
    EXPECT_EQ(e[3].id, 1u);
    EXPECT_FLOAT_EQ(e[6].value, 10.0f);
    // The optional must hold a value before the next lines dereference it.
    ASSERT_TRUE(p.music().has_value());
    EXPECT_EQ(p.music()->file, "MainScreen Sound.mp3");
    EXPECT_TRUE(p.music()->loop);
    EXPECT_FLOAT_EQ(p.backgroundMusicVolume(), 10.0f) << "stored as given";
    EXPECT_FLOAT_EQ(p.effectsVolume(), 0.0f);
}

TEST_F(SoundPlayerTest, StaleIdDoesNotStopTheNewerSoundOnItsChannel) {
    auto backend = std::make_unique<ChannelZeroBackend>();
    // The pointer is taken before the move hands ownership to the player, and is good only as long
    // as the player keeps this backend.
    ChannelZeroBackend* b = backend.get();
    player().setBackend(std::move(backend));
    const uint32_t first = player().playEffect("Click.mp3");
    const uint32_t second = player().playEffect("Shower.m4a");
    ASSERT_NE(first, second);
    EXPECT_EQ(b->played, (std::vector<std::string>{dir_ + "/Click.wav", dir_ + "/Shower.ogg"}));

    player().stopEffect(first);
    EXPECT_TRUE(b->stopped.empty()) << "the old id names a sound that is over";
    // Both sounds were given channel 0, but only the second id still owns it, so this stop goes
    // through and the one before did not.
    player().stopEffect(second);
    EXPECT_EQ(b->stopped, std::vector<int>{0});
    // 0 is no sound's id. Taken for a channel number it would stop channel 0 again and make the
    // count 2.
    player().stopEffect(0);
    EXPECT_EQ(b->stopped.size(), 1u);
}

TEST_F(SoundPlayerTest, UnresolvableSoundIsRecordedButNeverPlayed) {
    auto backend = std::make_unique<ChannelZeroBackend>();
    ChannelZeroBackend* b = backend.get();
    player().setBackend(std::move(backend));
    const uint32_t id = player().playEffect("Missing.mp3");
    EXPECT_NE(id, 0u);
    EXPECT_TRUE(b->played.empty());
    // This id never got a channel, so stopping it must not reach the backend.
    player().stopEffect(id);
    EXPECT_TRUE(b->stopped.empty());
    EXPECT_EQ(player().events().front().file, "Missing.mp3");
}

TEST_F(SoundPlayerTest, BackendGetsVolumesClampedToOne) {
    auto backend = std::make_unique<ChannelZeroBackend>();
    ChannelZeroBackend* b = backend.get();
    // Set before any backend exists, so the 0.25 checked below can only have been passed on by
    // setBackend.
    player().setBackgroundMusicVolume(0.25f);
    player().setBackend(std::move(backend));
    EXPECT_FLOAT_EQ(b->music, 0.25f) << "a new backend starts at the current volume";
    // Pairs of given and handed-over volume: 10 becomes 1, 0.5 stays, -3 becomes 0. The player
    // itself still reports the given number.
    const std::pair<float, float> cases[] = {{10.0f, 1.0f}, {0.5f, 0.5f}, {-3.0f, 0.0f}};
    for (auto [given, handed] : cases) {
        player().setBackgroundMusicVolume(given);
        player().setEffectsVolume(given);
        EXPECT_FLOAT_EQ(b->music, handed) << given;
        EXPECT_FLOAT_EQ(b->effects, handed) << given;
        EXPECT_FLOAT_EQ(player().backgroundMusicVolume(), given);
    }
}

// The sound device opens after the first frame: a looping music asked for before then plays on
// it, a music that played once does not start again.
TEST_F(SoundPlayerTest, ALoopingMusicGoesOnOnTheNextBackend) {
    player().playBackgroundMusic("Tune.mp3", true);
    auto first = std::make_unique<ChannelZeroBackend>();
    ChannelZeroBackend* a = first.get();
    player().setBackend(std::move(first));
    EXPECT_EQ(a->musics, std::vector<std::string>{dir_ + "/Tune.mp3"});

    // This replaces Tune as the current music and does not loop, so the second backend must start
    // neither of them.
    player().playBackgroundMusic("Click.mp3", false);
    auto second = std::make_unique<ChannelZeroBackend>();
    ChannelZeroBackend* b = second.get();
    player().setBackend(std::move(second));
    EXPECT_TRUE(b->musics.empty()) << "a music that plays once was started again";
}

// The sounds of the scenes that can come next are decoded ahead without a trace in the state:
// the scene's own preloads, when it is built, are what its dump shows.
TEST_F(SoundPlayerTest, SoundsOfComingScenesAreDecodedAheadUnrecorded) {
    auto backend = std::make_unique<ChannelZeroBackend>();
    ChannelZeroBackend* b = backend.get();
    player().setBackend(std::move(backend));
    // Empties the record so that the later checks see only what starting the scene adds.
    player().clearEvents();
    auto scene = std::make_unique<eng::Scene>();
    scene->setComingSounds({"Shower.m4a", "Missing.mp3", "Click.mp3"});
    eng::Director::instance().runWithScene(std::move(scene));
    // Packaged paths in the order the scene listed them, with the missing name left out.
    const std::vector<std::string> found{dir_ + "/Shower.ogg", dir_ + "/Click.wav"};
    EXPECT_EQ(b->preloaded, found) << "a name the package lacks is left to the scene's own request";
    EXPECT_TRUE(player().events().empty());

    // The device opens after the first frame: what was wanted ahead goes to it then.
    auto opened = std::make_unique<ChannelZeroBackend>();
    ChannelZeroBackend* o = opened.get();
    player().setBackend(std::move(opened));
    EXPECT_EQ(o->preloaded, found);
    EXPECT_TRUE(player().events().empty());

    // Decoding the sound ahead does not swallow the scene's own request: this one is recorded, as
    // the only event.
    player().preloadEffect("Shower.m4a");
    ASSERT_EQ(player().events().size(), 1u);
    EXPECT_EQ(player().events()[0].op, "preload");
}
