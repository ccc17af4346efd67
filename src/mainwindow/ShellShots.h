#pragma once

class ShotRegistry;

// The shots of the progress window ("progress", "progress-cancel": a download that can be
// cancelled, before and after Cancel) and of the access password dialog ("password").
void registerShellShots(ShotRegistry &registry);
