// The salon's tools as rows. A new tool is a row here, its steps and its icon; the tool bar,
// the selection and the touch handlers take every row as it comes.
#include <iterator>

#include "salon/Character_haircut.h"

using Salon = Character_haircut;

const Salon::Tool Salon::kToolTable[] = {
    {"Comb", "comb_ipad.png", 86, 630, NoSound, nullptr, nullptr, &Salon::Comb_Action, nullptr,
     nullptr},
    // The touch that selects the dryer already blows, and the end of the touch that started
    // the blow dries the hair.
    {"BlowDryer", "blowdryer_ipad.png", 71, 540, DryerSound, "HairDryer.m4a",
     &Salon::Dryer_TouchBegan, &Salon::Dryer_TouchMoved, &Salon::Dryer_TouchEnded, "Blow_Touch"},
    {"Scissors", "sciccer_ipad.png", 86, 414, ScissorSound, "Scissor.m4a", nullptr,
     &Salon::Scissor_Action, nullptr, nullptr},
    {"HairOil", "hairoil_ipad.png", 81, 300, OilSound, "DressUpBtn.mp3", nullptr,
     &Salon::HairOil_Action, nullptr, nullptr},
    {"Roller", "roller_ipad.png", 86, 154, CurlSound, "CSC.m4a", nullptr, &Salon::Roller_Action,
     nullptr, nullptr},
    {"Straightener", "stright_ipad.png", 86, 43, CurlSound, "CSC.m4a", nullptr,
     &Salon::Straightener_Action, nullptr, nullptr},
};
static_assert(std::size(Salon::kToolTable) == Salon::kTools, "one row per tool icon");

const Salon::Tool Salon::kDyeTool = {
    "Dye", nullptr, 0, 0, SpraySound, "sprey.m4a", nullptr, &Salon::Dye_Action, nullptr, nullptr};
