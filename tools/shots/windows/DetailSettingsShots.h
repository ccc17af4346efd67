#pragma once

class ShotRegistry;

// The detail settings dialog on a sample record, one shot per tab and inner tab:
// "detail-settings-station-user", "detail-settings-conversion" (Pre-Defined Table),
// "detail-settings-conversion-user" (User Defined Table), "detail-settings-pid" (High Range),
// "detail-settings-pid-low" (Low Range).
void registerDetailSettingsShots(ShotRegistry &registry);
