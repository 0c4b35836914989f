#include "level/forstarpartical.h"

#include "level/keys.h"
#include "level/names.h"
#include "platform/world.h"

void forstarpartical::describe(sb::Describe<forstarpartical>& d) {
    d.field("myCollider", &forstarpartical::myCollider).field("mysoure", &forstarpartical::mysoure)
        .field("myclip", &forstarpartical::myclip).field("tranformit", &forstarpartical::tranformit)
        .field("mytrans", &forstarpartical::mytrans);
}

void forstarpartical::awake() {
    myCollider.reset(gameObject().get<sb::CircleCollider>());
    mysoure.reset(gameObject().get<sb::AudioSource>());
    tranformit.reset(&gameObject());
}

void forstarpartical::onTriggerEnter(const sb::Contact& c) {
    if (c.other->tag != tags::p) return;
    // Two colliders of one ball entering in one step count once.
    if (auto* col = myCollider.get(); col && !col->enabled()) return;
    if (auto* s = mysoure.get(); s && !myclip.empty()) s->playOneShot(myclip);
    sb::Store& store = world().store();
    store.setInt(keys::star, store.getInt(keys::star) + 1);
    // The template may wait hidden in the scene; its copy is shown.
    if (auto* sparkle = mytrans.get(); sparkle && tranformit)
        world().instantiate(*sparkle, tranformit.get()->transform().position())->show();
    startSequence(removeLater());
}

sb::Seq forstarpartical::removeLater() {
    if (auto* col = myCollider.get()) col->setEnabled(false);
    co_await sb::wait(0.5);
    gameObject().destroy();
}

SB_REGISTER_COMPONENT(forstarpartical);
