#pragma once
// The level manager: the hub of one level attempt. It picks the chosen ball,
// keeps hearts ("life1") and stars ("star") with the star bar, freezes and
// pushes the ball for the enemies, runs the death that spends a life, and
// rates and leaves a completed or skipped level.
#include <optional>
#include <string>

#include "platform/fields.h"
#include "platform/presentation.h"
#include "platform/ui.h"
#include "level/levelresult.h"
#include "player/catcontrol.h"

class GameManger : public sb::ComponentT<GameManger> {
    SB_COMPONENT(GameManger)
public:
    static void describe(sb::Describe<GameManger>& d);

    bool myfristtime = false;  // the death of this attempt has begun
    sb::Ref<sb::Image> starfill;
    int range = 0;   // 1..3, picks the game-over advert
    int range3 = 0;  // 1..2, picks the skip advert
    sb::Ref<sb::GameObject> p1, p2, p3, p4, p5, p6;
    sb::Ref<sb::GameObject> cam1, cam2, cam3, cam4, cam5, cam6;
    sb::Ref<sb::GameObject> h1, h2, h3;
    std::string levelnumber;  // rating key and label, "level1" ... "level120"
    std::string levelpoint;   // failure-count key
    sb::Ref<sb::Button> skipbutton;
    sb::Ref<sb::GameObject> camdisable;
    sb::Ref<sb::AudioSource> psoure;
    std::string push, die, jump, star, complete, checkpointfx;  // sound clips
    sb::Ref<sb::Text> levelnumbertext;
    sb::Ref<sb::Text> totallivestext;
    sb::Ref<sb::GameObject> player;
    sb::Ref<CatControl> playerscript;
    sb::Ref<levelresult> result;  // tells the player how the level ended

    void start() override;

    // Operations of the enemies, hazards, checkpoint, level end and buttons.
    void OnZombiePush();
    void OnZombiePush1();
    void OnZombiePush2();
    void Die();
    void OnHitDestroy();
    void OnHitDestroy1();
    void playcheckpointsound();
    void StarDisplayonly();
    void TotalStarDisplay();
    void Onjump();
    void levelcomplete();
    void skipbuttonfuction();

    // The level was completed or skipped: the attempt's keys are cleared and
    // the next scene is on its way.
    bool finishing() const { return finishing_; }
    // Hearts left once the pushes still waiting have taken theirs.
    int heartsLeft() const;
    // The scene that follows a finished level, if any: "level7" -> "clevel8",
    // "level30" -> "menusence"; nothing for other texts.
    static std::optional<int> levelOf(const std::string& levelnumber);  // 1..120
    static std::optional<std::string> nextScene(const std::string& levelnumber);
    // "level1" .. "level120" as a player reads it ("Level 1"); anything else
    // as it stands.
    static std::string title(const std::string& levelnumber);
    // The level manager of the running scene, or nullptr.
    static GameManger* find(sb::World& world);

private:
    sb::Seq DelaySomething1();
    sb::Seq DelaySomething2();
    sb::Seq DelaySomething2new();
    sb::Seq DelaySomething3();
    sb::Seq DelaySomething4();
    sb::Seq DelaySomething10();
    sb::Seq DelaySomething15();

    void pushed(int hearts);
    bool onGround() const;  // the ball's ground flag of the last frame
    void freeze();
    void unfreeze();
    void setPose(int pose);
    void playClip(const std::string& clip);
    void fadeOut();
    void rate();
    void route();

    int pending_ = 0;  // hearts that waiting push sequences will take
    bool finishing_ = false;
};
