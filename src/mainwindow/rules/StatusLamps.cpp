/*
 * Gives the Serial Port and Connect lamp colours for each moment. Only StartUp and Disconnected
 * look at portOpen.
 */
#include "StatusLamps.h"

StatusLamps StatusLamps::At(LampMoment moment, bool portOpen)
{
    switch (moment) {
    case LampMoment::StartUp:
        return {portOpen ? LampColours::Green : LampColours::Red, LampColours::Grey};
    case LampMoment::Connected:
        return {LampColours::Green, LampColours::Green};
    case LampMoment::Disconnected:
        return {portOpen ? LampColours::Green : LampColours::Red, LampColours::Grey};
    case LampMoment::IrdaError:
        // After a socket error the Serial Port lamp is red whether the port is open or not.
        return {LampColours::Red, LampColours::Grey};
    }
    // Only a value outside the enum gets here.
    return {LampColours::Green, LampColours::Grey};
}
