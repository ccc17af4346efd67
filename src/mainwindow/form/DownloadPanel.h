#pragma once

#include "PanelFields.h"

#include <array>

class FrameBox;
class InfoBox;
class Lamp;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The Download page's controls (page frame fraMenu_0).
struct DownloadPanel
{
    std::array<FrameBox *, 4> fraDown{}; // Status, Automatic Mode, Download Commands, Instrument
    std::array<Lamp *, 4> shpStatus{};   // Serial Port, Connect, Download, Upload
    // 0, 1, 8, 9: the lamps' captions; 2..4: the instrument's captions; 5..7 its values.
    std::array<QLabel *, 10> lblStatus{};
    QLabel *lblSuffixCaption = nullptr; // lblStatus_11
    QLabel *lblTitle = nullptr;         // lblTitle_0, "Download State"
    InfoBox *rtbLog = nullptr;
    QWidget *fraDown3Ceneter = nullptr;
    QWidget *picOptionToHalvo = nullptr;
    QLineEdit *txtSuffix = nullptr;
    std::array<QCheckBox *, 2> chkAutoLoad{}; // Automatic Download, Automatic Data Removal
    std::array<QPushButton *, 7> cmdDown{};
    QPushButton *CmdInportDat = nullptr;

    template <typename F>
    void fields(F &&f)
    {
        PanelFields::items(f, fraDown, "fraDown");
        PanelFields::items(f, shpStatus, "shpStatus");
        PanelFields::items(f, lblStatus, "lblStatus");
        f(lblSuffixCaption, QStringLiteral("lblStatus_11"));
        f(lblTitle, QStringLiteral("lblTitle_0"));
        f(rtbLog, QStringLiteral("rtbLog"));
        f(fraDown3Ceneter, QStringLiteral("fraDown3Ceneter"));
        f(picOptionToHalvo, QStringLiteral("picOptionToHalvo"));
        f(txtSuffix, QStringLiteral("txtSuffix"));
        PanelFields::items(f, chkAutoLoad, "chkAutoLoad");
        PanelFields::items(f, cmdDown, "cmdDown");
        f(CmdInportDat, QStringLiteral("CmdInportDat"));
    }
};
