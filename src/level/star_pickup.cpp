#include "level/star_pickup.h"

#include "platform/world.h"

void StarPickup::awake() { mysoure.reset(gameObject().get<sb::AudioSource>()); }

void StarPickup::celebrate() {
    if (auto* s = mysoure.get(); s && !myclip.empty()) s->playOneShot(myclip);
    // The template may wait hidden in the star; its copy stands on its own.
    if (auto* sparkle = mytrans.get()) world().instantiate(*sparkle, gameObject().transform().position())->show();
}
