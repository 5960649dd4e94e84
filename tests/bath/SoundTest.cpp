// The bath's sounds: the reactions and their frames, and the starting sound ids, which name
// sounds that were never played and so must stop nothing.
#include <memory>
#include <vector>

#include "BathTest.h"

namespace bath_test {
namespace {

// Plays on the 32 channels of the mixer in turn and records what is stopped.
class ChannelRecorder : public eng::SoundBackend {
  public:
    explicit ChannelRecorder(std::shared_ptr<std::vector<int>> stopped)
        : stopped_(std::move(stopped)) {}
    void preload(const std::string&) override {}
    int play(const std::string&, bool) override { return next_++ % 32; }
    void stopChannel(int channel) override { stopped_->push_back(channel); }
    void stopAllChannels() override {}
    bool channelPlaying(int) const override { return true; }
    void playMusic(const std::string&, bool) override {}
    void setMusicVolume(float) override {}
    void setEffectsVolume(float) override {}

  private:
    std::shared_ptr<std::vector<int>> stopped_;
    int next_ = 0;
};

class BathSounds : public BathTest {};

TEST_F(BathSounds, StartingIdsStopNothingEvenAfterALongSession) {
    auto stopped = std::make_shared<std::vector<int>>();
    eng::SoundPlayer& player = eng::Director::instance().soundPlayer();
    player.setBackend(std::make_unique<ChannelRecorder>(stopped));
    // A long play before the bath: more than a thousand effects on every channel.
    for (int i = 0; i < 1200; ++i) player.playEffect("BtnpressSound.mp3");
    enterBath(1);
    // The build played the normal reaction: its id is live, the other four are not.
    stopped->clear();
    const json ids = bathState()["Sound_Id"];
    run(at("touch began", {300, 150}) + at("touch ended", {300, 150}));
    EXPECT_EQ(ids[1], 1001);
    EXPECT_EQ(stopped->size(), 1u) << "only the normal reaction's sound is stopped";
    player.setBackend(nullptr);
}

TEST_F(BathSounds, ReactionFramesAlternateOncePerSecond) {
    struct Case {
        int character;
        Spot pick;
        const char* sound;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {1, kTissue, "Sad_cat.mp3", "Bathroom_Characters_1_I_pad_0005_sad(2).png",
         "Bathroom_Characters_1_I_pad_0005_sad(2).png"},
        {2, kTissue, "Sad_cat.mp3", "Bathroom_Characters_2_sad_1.png",
         "Bathroom_Characters_2_sad_2.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.character);
        relaunch(shell_test::freshFolder("_" + std::to_string(c.character)));
        enterBath(c.character);
        run(tap(c.pick) + "wait 0.5\n");
        EXPECT_EQ(texture("Face_Sprite"), c.first);
        run("wait 1\n");
        EXPECT_EQ(texture("Face_Sprite"), c.second);
        run("wait 1\n");
        EXPECT_EQ(texture("Face_Sprite"), c.first);
        EXPECT_EQ(plays(c.sound), 1);
    }
}

TEST_F(BathSounds, ACreamPickFreezesTheFace) {
    enterBath(2);
    run(tap(kTissue) + "wait 1.5\n");
    ASSERT_EQ(texture("Face_Sprite"), "Bathroom_Characters_2_sad_2.png");
    run(tap(kCream1) + "wait 2.5\n");
    EXPECT_EQ(texture("Face_Sprite"), "Bathroom_Characters_2_sad_2.png");
    EXPECT_EQ(node("Face_Sprite")["actions"], 0);
    EXPECT_EQ(texture("Cream_Picture"), "character2_mask3.png");
    run(tap(kCream2) + "frames 1\n");
    EXPECT_EQ(texture("Cream_Picture"), "character2_mask2.png");
}

}  // namespace
}  // namespace bath_test
