#pragma once

class ShotRegistry;

// The shots of the progress window ("progress", "progress-cancel": a download that can be
// cancelled, before and after Cancel), of the access password dialog ("password") and of the
// start-up window ("startup").
void registerShellShots(ShotRegistry &registry);
