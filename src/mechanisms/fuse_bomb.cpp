#include "mechanisms/fuse_bomb.h"

#include "platform/object.h"

namespace mechanisms {

SB_REGISTER_COMPONENT(forsmallbomb4);

void forsmallbomb4::describe(sb::Describe<forsmallbomb4>& d) {
    d.field("mydealy", &forsmallbomb4::mydealy).field("timer", &forsmallbomb4::timer)
        .field("exp", &forsmallbomb4::exp).field("mysoure", &forsmallbomb4::mysoure)
        .field("o1", &forsmallbomb4::o1).field("o2", &forsmallbomb4::o2).field("o3", &forsmallbomb4::o3)
        .field("o5", &forsmallbomb4::o5).field("o6", &forsmallbomb4::o6)
        .field("myrender", &forsmallbomb4::myrender).field("mybody", &forsmallbomb4::mybody)
        .field("myeffector", &forsmallbomb4::myeffector).field("thistime", &forsmallbomb4::thistime);
}

void forsmallbomb4::awake() {
    myeffector.reset(gameObject().get<sb::PointEffector>());
    mybody.reset(gameObject().get<sb::Body>());
    myrender.reset(gameObject().get<sb::SpriteRenderer>());
    mysoure.reset(gameObject().get<sb::AudioSource>());
    startSequence(DelaySomething2());
}

void forsmallbomb4::play(const std::string& clip) {
    if (auto* s = mysoure.get(); s && !clip.empty()) s->playOneShot(clip);
}

namespace {

void makeSolid(sb::GameObject* blast) {
    if (!blast) return;
    if (auto* b = blast->get<sb::Body>()) b->setKinematic(true);
    if (auto* c = blast->get<sb::CircleCollider>()) c->setEnabled(true);
}

void hide(sb::GameObject* o) {
    if (o) o->hide();
}

}  // namespace

sb::Seq forsmallbomb4::DelaySomething2() {
    thistime = true;
    play(timer);
    co_await sb::wait(mydealy);
    if (auto* e = myeffector.get()) e->setEnabled(true);
    makeSolid(o5.get());
    makeSolid(o6.get());
    co_await sb::wait(0.1);
    hide(o1.get());
    hide(o2.get());
    if (auto* r = myrender.get()) r->setShown(false);
    if (auto* b = mybody.get()) {
        b->setKinematic(true);
        b->setSimulated(false);
        b->setMass(1000);
    }
    if (auto* o = o3.get()) o->show();
    play(exp);
    co_await sb::wait(1);
    gameObject().destroy();
}

}  // namespace mechanisms
