#pragma once
// The app-services start-up: asks the SDK to check and fix its dependencies.
// The answer arrives on the SDK's worker thread, whose handler only stores the
// default application under a lock or logs the failure; the game plays the
// same either way.
#include <memory>
#include <mutex>
#include <optional>

#include "platform/fields.h"
#include "platform/services.h"

class firebaseintiation : public sb::ComponentT<firebaseintiation> {
    SB_COMPONENT(firebaseintiation)
public:
    firebaseintiation() = default;
    firebaseintiation(const firebaseintiation& o) : ComponentT(o) {}  // a copy starts unchecked

    void start() override;
    // The SDK's default application; empty until the check succeeded.
    std::optional<sb::AppHandle> app() const;

private:
    // Shared with the handler, so a late answer after this component is gone
    // lands safely.
    struct Slot {
        mutable std::mutex m;
        std::optional<sb::AppHandle> app;
    };
    std::shared_ptr<Slot> app_ = std::make_shared<Slot>();
};
