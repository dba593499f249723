#pragma once
// The enumerations that classify works. Each is stored and written as its ordinal number, so
// the order of the values is part of the program file format.

enum TSide : int { Side0, Side1, Side2, Side3, Side4, Side5 };

// Reference corner of a work's coordinates: left-bottom, right-bottom, right-top, left-top.
enum TCorner : int { aLB, aRB, aRT, aLT };

// Tool compensation: centre on the path, tool to the right, tool to the left.
enum TCorrection : int { corrCentral, corrRight, corrLeft };

enum TTypeOfCut : int { cLine, cSquare };

enum TInsertMode : int { imDepth, imLength, imLengthAndSave };

// ttUndefined also means "any type" in the tool filter.
enum TToolType : int { ttUndefined, ttDrill, ttCut, ttMilling };

enum TSpeedImmersion : int { si0, siSF, siFF, siSFS, siFFF };

// The spelling vRigth is kept: it is the stored name of the value.
enum TViewFrom : int { vFront, vLeft, vDown, vRigth, vUp, vBack, vPerspective };

// Which point of an element a dimension end is bound to.
enum TDimensionContact : int {
    dc_none,
    dc_start,
    dc_koniec,
    dc_cent,
    dc_P2,
    dc_P3,
    dc_helper,
    dc_drill,
    dc_down,
    dc_top
};
