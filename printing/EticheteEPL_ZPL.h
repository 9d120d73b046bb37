#pragma once
// Kinds, alignments and rotations of the elements of a label for a label printer, and the printer's language.

enum TTipElement { teNone, teArticol, teGestiune, teText, teBarCode, teTextOverFlow, teImage };
enum TElAlign { elAlLeft, elAlCenter, elAlRight };
// 270 degrees comes before 180 in the stored numbers
enum TRotAngle { trZero, trPiPeDoi, trTreiPiPeDoi, trPi };
enum TTipImprimanta { tiUnknown, tiEPL2, tiZPL2 };
