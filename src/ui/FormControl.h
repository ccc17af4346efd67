#pragma once

#include "TwipsRect.h"

// One control of a window's form: name (the control's name, with "_" and the index for
// members of an array), kind, the named container that holds it, the place and size the form
// gives it (twips, relative to the container's client area), whether it starts hidden, and
// the caption the form gives it before the string table's captions are loaded.
struct FormControl
{
    enum class Kind {
        PageFrame,  // one page of the window (a group box)
        DataView,   // the Data View panel's frame, which makes the panel's own controls
        Frame,      // group box with a caption
        Panel,      // borderless frame that only groups
        NavButton,  // graphical button of the navigation bar
        Button,
        Label,      // caption label
        AutoLabel,  // caption label sized to its text
        ValueBox,   // bordered label with a white background showing a value
        ColourMark, // small bordered label that shows a colour
        Check,
        Option,
        TextBox,
        Combo,
        Grid,
        Tree,
        List,
        InfoBox,
        Lamp,
        GraphArea, // where the graph control stands
        Picture,   // image kept on the form for other windows
    };

    const char *name;
    Kind kind;
    const char *container; // the window's client area, or a container's name
    TwipsRect form;
    bool hidden = false;
    const char *caption = "";
};
