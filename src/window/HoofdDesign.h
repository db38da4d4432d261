#pragma once

class DataSource;
class QWidget;
class TDataModule1;
class TFrm_Hoofd;

// The gifts window as designed: every control at its design place and size, with its
// colours, fonts and component name, bound to the data module's sources. The share and
// overview pages are made empty; their controls are built into them apart.
class HoofdDesign
{
public:
    static void build(TFrm_Hoofd &form, TDataModule1 &data);
    static void buildSharePage(TFrm_Hoofd &form, TDataModule1 &data);
    static void buildTotalsPage(TFrm_Hoofd &form, TDataModule1 &data);

    static constexpr int ClientWidth = 632;
    static constexpr int ClientHeight = 418;

private:
    static void buildMenu(TFrm_Hoofd &form);
    static void buildToolBar(TFrm_Hoofd &form, QWidget *client);
    static void buildGiftsPage(TFrm_Hoofd &form, TDataModule1 &data);
    static void buildPartnerParts(TFrm_Hoofd &form, QWidget *panel, DataSource *totals);
};
