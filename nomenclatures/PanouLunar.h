#pragma once
// The monthly descriptions block of a card: the title panel "Intervale de valabilitate a descrierii" with
// "&Detalii", the interval grid with "&+" and "&-", and the period label over the description's own fields.
// The card places its description fields on Detalii.

#include "platform/rtl/Strings.h"

#include <functional>

class TButton;
class TComponent;
class TDataSet;
class TDetailAnLuna;
class TLabel;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvPaintedPanel;
class TWinControl;

class TPanouLunar
{
public:
    // Obiect answers the monthly-records object of the moment (it lives while the monthly table is open).
    TPanouLunar(TComponent *Owner, TWinControl *Parent, int Latime, std::function<TDetailAnLuna *()> Obiect);
    // The controls outlive the block (their owner frees them): their events are cut here.
    ~TPanouLunar();

    TQlvPaintedPanel *PTitlu = nullptr, *PInterval = nullptr, *PDetalii = nullptr;
    TQlvDBGrid *Grid = nullptr;
    TQlvDBDataSource *Sursa = nullptr;
    TButton *BDetalii = nullptr, *BAdd = nullptr, *BDel = nullptr;
    TLabel *LPerioada = nullptr;

    void Leaga(TDataSet *Luna);
    // On show: the object gets the panels.
    void InitPanels();
    // A new record of the master: intervals recomputed, interval panel hidden.
    void RecordNou();
    void ArataAscundeInterval();
    void ActualizeazaPerioada();
    void SetPerioada(const String &Text);

private:
    std::function<TDetailAnLuna *()> FObiect;
};
