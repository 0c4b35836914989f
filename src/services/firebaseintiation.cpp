/*
 * Starts the dependency check and passes its result from the handler to app() through a slot both
 * of them lock. app() returns a copy, which stays empty after a failed check.
 */
#include "services/firebaseintiation.h"

#include <cstdio>

#include "platform/world.h"

void firebaseintiation::start() {
    sb::AppServices& sdk = world().appServices();
    sdk.checkAndFixDependenciesAsync([slot = app_, &sdk](sb::DependencyStatus status) {
        if (status == sb::DependencyStatus::Available) {
            // Fetched before taking the lock, so app() never waits on this SDK call.
            sb::AppHandle app = sdk.defaultInstance();
            std::lock_guard l(slot->m);
            slot->app = std::move(app);
        } else {
            std::fprintf(stderr, "Could not resolve all Firebase dependencies: %s\n", sb::dependencyStatusName(status));
        }
    });
}

std::optional<sb::AppHandle> firebaseintiation::app() const {
    std::lock_guard l(app_->m);
    return app_->app;
}

SB_REGISTER_COMPONENT(firebaseintiation);
