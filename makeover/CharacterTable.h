#pragma once
// The character table: one row per character holding everything that differs between them, the
// scene names the dump shows, pictures, voices, hair pictures and roots, places and the few
// behaviours only one of them has. Every scene takes its character's row and asks nothing else
// about who it is; adding a character is a row here plus its art.
#include <vector>

#include "engine/Geometry.h"
#include "makeover/HairModel.h"

// The two pictures of a face reaction, shown in turn (the same picture twice where it does not
// move).
struct FaceFrames {
    const char* frames[2];
};

// The card on the character selection whose touch opens the character's bath.
struct SelectionCard {
    const char* name;  // the node's name
    const char* picture;
    eng::Vec2 at;  // design points
};

// The voices of the face's reactions in the bath and the salon.
struct CharacterVoices {
    const char* normal;
    const char* happy;
    const char* sad;
    const char* blow;
    const char* weird;  // the salon's only
};

struct BathCharacter {
    const char* className;
    // The dog switches the back key on before the screen name is reported.
    bool backKeyFirst;

    const char* facePicture;  // at build, and whenever the shower is toggled
    eng::Vec2 facePosition;
    const char* bodyPicture;
    eng::Vec2 bodyPosition;
    const char* overlayPicture;  // both wash overlays
    const char* creamPicture;    // the cream picture at build
    eng::Vec2 creamPosition;     // the cream picture and both overlays
    const char* cream1Picture;   // shown under the snapshot after the cream 1 pick
    const char* cream2Picture;
    const char* cleanFacePicture;  // when the towel has dried the hair
    eng::Vec2 nosePosition;        // the nose drop; the tissue pick grows it 5 points lower
    const char* dryHairPicture;    // at build, after the towel, shampoo and cream picks
    const char* wetHairPicture;    // while the shower runs

    FaceFrames normalFrames, happyFrames, sadFrames, blowFrames;
};

struct SalonCharacter {
    const char* className;
    eng::Vec2 dressupOffset;  // from the menu's origin at the window centre
    const char* bodyPicture;
    eng::Vec2 bodyAt;
    // The face at build, and the one the hair oil gives back.
    const char* restFace;
    FaceFrames normal, happy, sad, blow, weird;
    // The hidden outline of the head that tells the dryer's nozzle over the head from off it.
    const char* headOutline;
};

struct DressupCharacter {
    const char* className;
    const char* background;  // shown at build
    const char* characterPicture;
    eng::Vec2 characterAt;
    // Names with a "%d" for the item number.
    const char* dressThumb;
    const char* sunglassThumb;
    const char* dressPicture;  // number 0 is worn at build
    eng::Vec2 dressAt;
    const char* sunglassPicture;  // number 0 is worn at build
    eng::Vec2 sunglassAt;
    // Writes "bg:%d" with the background before a choice of background.
    bool logsBackgroundChoice;
    // Writes "Moved --->  X : %f  Y : %f" on every touch move.
    bool logsMoves;
};

struct CharacterDef {
    // What scenes ask the router for: 1 the cat, 2 the dog.
    int number;
    SelectionCard card;
    CharacterVoices voices;
    NaturalHair hair;
    BathCharacter bath;
    SalonCharacter salon;
    DressupCharacter dressup;
};

// Every character, by number.
const std::vector<CharacterDef>& characterTable();

// The character with that number; a number no row has gives the first row, the cat.
const CharacterDef& characterNumbered(int number);
