// The jump managers of the engine controller's own lists: the recent items and the windows reopened at start-up.
#pragma once

#include "engine/session/CSJumpManager.h"

// The last ten windows, newest first; every change is stored and announced.
class CSRecentJumpManager final : public CSJumpManager {
public:
    CSRecentJumpManager(ICSAppFactory* appFactory, CMContext* context);
    void addJump(CMJump* jump) override;
    void removeAllJumps() override;
    void storeJumps() override;
    void loadJumps() override;
};

class CSStartupJumpManager final : public CSJumpManager {
public:
    CSStartupJumpManager(ICSAppFactory* appFactory, CMContext* context);
    void addJump(CMJump* jump) override;
    void removeJumpAt(std::int32_t index) override;
    void removeAllJumps() override;
    void storeJumps() override;
    void loadJumps() override;
};
