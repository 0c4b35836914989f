/*
 * Runs one level attempt, from choosing the ball to leaving the scene. Hearts, stars and lives are
 * kept in the store; enemies and hazards call the push, hit and Die operations, which pose or
 * freeze the ball and leave the timed part to a sequence. DelaySomething1 looks up the ball
 * shortly after start, and the helpers that touch it do nothing while those references are empty.
 * A death ends in the menu's RestartOnDie, a completion or skip in route.
 */
#include "level/gamemanger.h"

#include <algorithm>

#include "level/keys.h"
#include "level/names.h"
#include "level/uimanager1.h"
#include "platform/physics.h"
#include "platform/world.h"

namespace {
constexpr float kStarFill = 0.0666f;  // fifteen stars fill the bar
constexpr int kLastLevel = 120;
constexpr int kChapter = 30;          // after every 30th level the level select opens
}  // namespace

void GameManger::describe(sb::Describe<GameManger>& d) {
    d.field("myfristtime", &GameManger::myfristtime).field("starfill", &GameManger::starfill)
        .field("range", &GameManger::range).field("range3", &GameManger::range3)
        .field("p1", &GameManger::p1).field("p2", &GameManger::p2).field("p3", &GameManger::p3)
        .field("p4", &GameManger::p4).field("p5", &GameManger::p5).field("p6", &GameManger::p6)
        .field("cam1", &GameManger::cam1).field("cam2", &GameManger::cam2).field("cam3", &GameManger::cam3)
        .field("cam4", &GameManger::cam4).field("cam5", &GameManger::cam5).field("cam6", &GameManger::cam6)
        .field("h1", &GameManger::h1).field("h2", &GameManger::h2).field("h3", &GameManger::h3)
        .field("levelnumber", &GameManger::levelnumber).field("levelpoint", &GameManger::levelpoint)
        .field("skipbutton", &GameManger::skipbutton).field("camdisable", &GameManger::camdisable)
        .field("psoure", &GameManger::psoure)
        .field("push", &GameManger::push).field("die", &GameManger::die).field("jump", &GameManger::jump)
        .field("star", &GameManger::star).field("complete", &GameManger::complete)
        .field("checkpointfx", &GameManger::checkpointfx)
        .field("levelnumbertext", &GameManger::levelnumbertext).field("totallivestext", &GameManger::totallivestext)
        .field("player", &GameManger::player).field("playerscript", &GameManger::playerscript)
        .field("result", &GameManger::result)
        .op("OnZombiePush", &GameManger::OnZombiePush).op("OnZombiePush1", &GameManger::OnZombiePush1)
        .op("OnZombiePush2", &GameManger::OnZombiePush2).op("Die", &GameManger::Die)
        .op("OnHitDestroy", &GameManger::OnHitDestroy).op("OnHitDestroy1", &GameManger::OnHitDestroy1)
        .op("playcheckpointsound", &GameManger::playcheckpointsound)
        .op("StarDisplayonly", &GameManger::StarDisplayonly).op("TotalStarDisplay", &GameManger::TotalStarDisplay)
        .op("Onjump", &GameManger::Onjump).op("levelcomplete", &GameManger::levelcomplete)
        .op("skipbuttonfuction", &GameManger::skipbuttonfuction);
}

// Gives nullptr both when no object carries the tag and when that object lacks the component, so
// callers test the result.
GameManger* GameManger::find(sb::World& world) {
    sb::GameObject* o = world.findWithTag(tags::GameManger);
    return o ? o->get<GameManger>() : nullptr;
}

void GameManger::start() {
    sb::Store& store = world().store();
    world().ads().hideAllBanners();

    const int lives = store.getInt(keys::totallives);
    const int failures = levelpoint.empty() ? 0 : store.getInt(levelpoint);
    // Two lives open the skip button whatever the failure count; one life opens it only after
    // three failures at this level. With five lives, even ten failures change nothing here.
    if (auto* b = skipbutton.get(); b && ((failures >= 3 && lives == 1) || lives == 2)) b->pressable = true;

    // Both draws are made once per start, so the advert choices are settled before the level is
    // played.
    range = world().randomRange(1, 3);
    range3 = world().randomRange(1, 2);

    const int selection = store.getInt(keys::selection);
    // Any other value, 0 included, leaves the scene's balls and cameras as they are. With 2, p2
    // and cam2 are shown and the other five pairs are destroyed.
    if (selection >= 1 && selection <= 6) {
        const sb::Ref<sb::GameObject>* balls[] = {&p1, &p2, &p3, &p4, &p5, &p6};
        const sb::Ref<sb::GameObject>* cams[] = {&cam1, &cam2, &cam3, &cam4, &cam5, &cam6};
        for (int k = 0; k < 6; ++k) {
            const bool chosen = k + 1 == selection;
            for (auto* ref : {balls[k], cams[k]})
                if (sb::GameObject* o = ref->get()) chosen ? o->show() : o->destroy();
        }
    }

    if (auto* t = levelnumbertext.get()) t->text = title(levelnumber);
    psoure.reset(gameObject().get<sb::AudioSource>());
    if (auto* t = totallivestext.get()) t->text = std::to_string(lives);

    // Hearts are refilled at each start, so a restart after a death has three again, even one that
    // resumes at the checkpoint.
    store.setInt(keys::life1, 3);
    startSequence(DelaySomething1());
}

// --- pushes, stomps and death ---

int GameManger::heartsLeft() const { return world().store().getInt(keys::life1) - pending_; }

// The last heart is tested before the ground, so a push can kill in the air but only moves a ball
// that stands. With "life1" at 3 and one push waiting, heartsLeft is 2 and the ball is pushed;
// with two waiting it is 1 and the ball dies.
void GameManger::OnZombiePush() {
    if (heartsLeft() <= 1) {
        Die();
        return;
    }
    if (onGround()) pushed(1);
}

// Differs from OnZombiePush in skipping the ground test, so it also takes a heart from a ball in
// the air.
void GameManger::OnZombiePush1() {
    if (heartsLeft() <= 1) {
        Die();
        return;
    }
    pushed(1);
}

// A double push takes two hearts, so at two hearts or fewer it kills.
void GameManger::OnZombiePush2() {
    if (heartsLeft() <= 2) {
        Die();
        return;
    }
    if (onGround()) pushed(2);
}

// The freeze is undone by the sequence started here, 0.3 s later, unless the ball has begun dying
// by then.
void GameManger::pushed(int hearts) {
    setPose(BallPose::pushed);
    freeze();
    startSequence(hearts == 2 ? DelaySomething2new() : DelaySomething2());
}

// Pushes hide the heart they take at once and take it from "life1" 0.3 s
// later; a push arriving meanwhile counts the hearts still waiting to go.
sb::Seq GameManger::DelaySomething2() {
    // Read before this push joins pending_. A second push during the first one's wait reads 3 - 1
    // = 2 and hides h2, although "life1" still says 3.
    const int hearts = heartsLeft();
    if (hearts == 3) {
        if (auto* h = h3.get()) h->hide();
    } else if (hearts == 2) {
        if (auto* h = h2.get()) h->hide();
    }
    pending_ += 1;
    playClip(push);
    co_await sb::wait(0.3);
    // pending_ and "life1" drop together with no wait between them, so heartsLeft gives the same
    // answer before and after: 3 - 1 = 2, then 2 - 0 = 2.
    pending_ -= 1;
    world().store().setInt(keys::life1, world().store().getInt(keys::life1) - 1);
    // A ball that began dying meanwhile stays frozen in its dying pose.
    if (myfristtime) co_return;
    setPose(BallPose::recover);
    unfreeze();
}

sb::Seq GameManger::DelaySomething2new() {
    // OnZombiePush2 kills at two hearts or fewer, so a push that gets here starts from three and
    // leaves only h1 showing.
    if (heartsLeft() == 3) {
        if (auto* h = h3.get()) h->hide();
        if (auto* h = h2.get()) h->hide();
    }
    pending_ += 2;
    playClip(push);
    co_await sb::wait(0.3);
    pending_ -= 2;
    world().store().setInt(keys::life1, world().store().getInt(keys::life1) - 2);
    if (myfristtime) co_return;
    setPose(BallPose::recover);
    unfreeze();
}

void GameManger::Die() {
    // Several hazards may call Die during one death; this test lets a single call through, so only
    // one life is spent.
    if (myfristtime) return;
    sb::Store& store = world().store();
    store.setInt(keys::life1, store.getInt(keys::life1) - 1);
    for (auto* h : {&h1, &h2, &h3})
        if (auto* o = h->get()) o->hide();
    freeze();
    setPose(BallPose::dying);
    startSequence(DelaySomething3());
    myfristtime = true;
}

// Plays the death in stages: blast and sound at once, the fade after 0.3 s, the fall and the spent
// life after 0.8 s, and the menu's restart after 1.8 s.
sb::Seq GameManger::DelaySomething3() {
    myfristtime = true;
    playClip(die);
    if (auto* b = player.get())
        if (auto* blast = b->getByName("beactive")) blast->setEnabled(true);
    co_await sb::wait(0.3);

    fadeOut();
    co_await sb::wait(0.5);

    if (auto* o = camdisable.get()) o->show();
    if (auto* b = player.get())
        if (auto* c = b->get<sb::CircleCollider>()) c->setEnabled(false);
    setPose(BallPose::fall);
    if (auto* c = playerscript.get()) c->stopit = 0;
    sb::Store& store = world().store();
    // Lives and the level's failure count change together here; the next start reads both to
    // decide about the skip button.
    store.setInt(keys::totallives, store.getInt(keys::totallives) - 1);
    if (!levelpoint.empty()) store.setInt(levelpoint, store.getInt(levelpoint) + 1);
    const int lives = store.getInt(keys::totallives);
    // The choice rests on the lives left after this death: going from 5 to 4 shows the first
    // advert, while reaching 0 shows the second only if start drew range 2.
    if (lives == 4 || lives == 2) world().ads().showInterstitial1();
    else if (lives == 0 && range == 2) world().ads().showInterstitial2();
    if (lives <= 0)
        if (auto* r = result.get()) r->showOutOfLives();
    co_await sb::wait(1.0);

    // The menu component is looked up on the object tagged as the level manager; without it no
    // restart is requested from here.
    if (auto* o = world().findWithTag(tags::GameManger))
        if (auto* menu = o->get<UIManager1>()) menu->RestartOnDie();
}

void GameManger::OnHitDestroy() {
    // A hit counts only while the ball is off the ground; one standing on it gets no star and no
    // bounce.
    if (onGround()) return;
    setPose(BallPose::bounce);
    startSequence(DelaySomething4());
}

sb::Seq GameManger::DelaySomething4() {
    co_await sb::wait(0.3);
    world().store().setInt(keys::star, world().store().getInt(keys::star) + 1);
    StarDisplayonly();
    // A ball that began dying during the wait keeps its dying pose, though the star still counts.
    if (!myfristtime) setPose(BallPose::normal);
}

// Awards the star at once, with no ground test, bounce or delay.
void GameManger::OnHitDestroy1() {
    world().store().setInt(keys::star, world().store().getInt(keys::star) + 1);
    StarDisplayonly();
}

// --- display and sound ---

void GameManger::playcheckpointsound() { playClip(checkpointfx); }

void GameManger::StarDisplayonly() {
    // The bar is linear in the star count: 15 stars give 0.999, and 16 would give 1.0656, hence
    // the cap at 1.
    if (auto* bar = starfill.get())
        bar->fillAmount = std::min(1.f, static_cast<float>(world().store().getInt(keys::star)) * kStarFill);
}

void GameManger::TotalStarDisplay() {
    StarDisplayonly();
    playClip(star);
}

void GameManger::Onjump() { playClip(jump); }

// --- completion and skip ---

void GameManger::levelcomplete() {
    playClip(complete);
    const int stars = world().store().getInt(keys::star);
    if (auto* r = result.get()) r->showComplete(stars, levelresult::ratingFor(stars));
    // Must come before clearAttempt, which sets "star" to 0; rating after it would read 0 stars
    // and save nothing.
    rate();
    finishing_ = true;
    keys::clearAttempt(world().store());
    startSequence(DelaySomething10());
}

void GameManger::skipbuttonfuction() {
    // A skip saves the top rating whatever stars were taken, replacing any lower one.
    if (!levelnumber.empty()) world().store().setInt(levelnumber, 3);
    finishing_ = true;
    keys::clearAttempt(world().store());
    startSequence(DelaySomething15());
}

// 15 stars rate 3, 10 to 14 rate 2, 5 to 9 rate 1; a rating is never lowered.
void GameManger::rate() {
    if (levelnumber.empty()) return;
    sb::Store& store = world().store();
    const int r = levelresult::ratingFor(store.getInt(keys::star));
    const int k = store.getInt(levelnumber);
    // With 12 stars r is 2, which replaces a saved 0 or 1 but leaves a 3. Below five stars r is 0,
    // no case matches and nothing is written.
    if (r == 3 || (r == 2 && k != 3) || (r == 1 && k != 2 && k != 3)) store.setInt(levelnumber, r);
}

// The result panel has 1.5 s to itself before the advert and the fade. With levelresult's default
// timing the third star settles after 0.35 + 2 * 0.3 + 0.25 = 1.2 s, so a longer pop needs a
// longer wait here.
sb::Seq GameManger::DelaySomething10() {
    co_await sb::wait(1.5);
    world().ads().showInterstitial1();
    fadeOut();
    co_await sb::wait(1.0);
    route();
}

sb::Seq GameManger::DelaySomething15() {
    fadeOut();
    co_await sb::wait(2.0);
    if (range3 == 1) world().ads().showInterstitial1();
    else if (range3 == 2) world().ads().showInterstitial2();
    route();
}

// Reads "level" plus one to three digits with no leading zero: "level7" gives 7, while "level07",
// "level0" and "level121" give nothing.
std::optional<int> GameManger::levelOf(const std::string& number) {
    const std::string prefix = "level";
    if (number.size() <= prefix.size() || number.size() > prefix.size() + 3 || number.compare(0, prefix.size(), prefix) != 0)
        return std::nullopt;
    const std::string digits = number.substr(prefix.size());
    if (digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
    // The checks above leave one to three plain digits, so stoi neither throws nor overflows; 999
    // is the most it can return.
    const int n = std::stoi(digits);
    if (n > kLastLevel) return std::nullopt;
    return n;
}

std::string GameManger::title(const std::string& number) {
    const auto n = levelOf(number);
    return n ? "Level " + std::to_string(*n) : number;
}

std::optional<std::string> GameManger::nextScene(const std::string& number) {
    const auto level = levelOf(number);
    if (!level) return std::nullopt;
    const int n = *level;
    // Levels 30, 60, 90 and 120 go to the level select, so the n + 1 below ends at 120, reached
    // from level 119.
    if (n % kChapter == 0) return std::string(scenes::levelselect);
    return scenes::levelprefix + std::to_string(n + 1);
}

// A level not built yet (the game grows a chapter at a time) leaves for the
// level select rather than a faded-out screen.
void GameManger::route() {
    auto next = nextScene(levelnumber);
    if (!next) return;
    world().loadScene(world().hasScene(*next) ? *next : std::string(scenes::levelselect));
}

// --- the ball ---

sb::Seq GameManger::DelaySomething1() {
    // The tag search runs after start has destroyed the balls that were not chosen.
    co_await sb::wait(0.2);
    player.reset(world().findWithTag(tags::p));
    playerscript.reset(player ? player.get()->get<CatControl>() : nullptr);
}

// A missing ball script reads as being in the air: OnZombiePush then does not push, while
// OnHitDestroy still awards its star.
bool GameManger::onGround() const {
    auto* c = playerscript.get();
    return c && c->istouchingground;
}

void GameManger::freeze() {
    if (auto* c = playerscript.get()) {
        c->stopit = 0;
        c->movespeed1 = 0;
        c->m_JumpForce = 0;
    }
}

// Writes fixed numbers, not the values freeze overwrote, so a change to the ball's normal speed or
// jump force has to be repeated here.
void GameManger::unfreeze() {
    if (auto* c = playerscript.get()) {
        c->stopit = 1;
        c->movespeed1 = 160;
        c->m_JumpForce = 3300;
    }
}

void GameManger::setPose(int pose) {
    if (auto* b = player.get())
        if (auto* a = b->get<sb::Animator>()) a->setInteger(params::pstate, pose);
}

// An unset clip name or a missing audio source means silence, so a scene may leave clips empty.
void GameManger::playClip(const std::string& clip) {
    if (auto* s = psoure.get(); s && !clip.empty()) s->playOneShot(clip);
}

// Only fires the trigger and returns; the waits in the calling sequences give the fade its time.
void GameManger::fadeOut() {
    if (auto* o = world().findWithTag(tags::fadecontroller))
        if (auto* a = o->get<sb::Animator>()) a->setTrigger(params::fadeout);
}

SB_REGISTER_COMPONENT(GameManger);
