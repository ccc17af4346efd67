#pragma once

class ShotRegistry;

// The detail settings dialog on a sample record, one shot per tab:
// "detail-settings-station-user", "detail-settings-conversion", "detail-settings-pid".
void registerDetailSettingsShots(ShotRegistry &registry);
