// The scroll view of every line-oriented text window: fonts and line heights, scroll sizes in whole
// lines and 8-pixel columns, keyboard paging, lines drawn plain, selected or greyed, printing by
// whole lines per page, copying every line to the clipboard, and the frame's title.
//
// A derived view owns its lines: it hands them out through Derived_VKTProcessLines and draws them
// through Derived_VKTDrawView (normally by calling VKTDrawLines); the base never stores their text.
// It calls VKTSetNLines whenever its number of lines changes. Line numbers count from 0.
//
// Text is bytes, one glyph each; the clipboard receives them decoded as Latin-1. GUI thread only.
#pragma once

#include "foundation/VKTRoutineInfo.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/drawing/DC.h"
#include "platform/drawing/GdiObjects.h"
#include "platform/drawing/Printing.h"
#include "platform/framework/ScrollView.h"

class VKTTextScrollView : public plat::ScrollView, public plat::PrintClient {
public:
    // Called by Derived_VKTProcessLines for each line: (the line's text, its number, pData).
    using ActionRoutine = void (VKTTextScrollView::*)(const plat::String& vCString, int LineN, void* pData);

    // The colours of a line by (greyed ? 1 : 0) + (selected ? 2 : 0).
    static constexpr plat::COLORREF kTextColours[4] = {0x000000, 0x7F7F7F, 0xFFFFFF, 0x7F7F7F};
    static constexpr plat::COLORREF kBackgroundColours[4] = {0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000};
    // Width in pixels of one column of NColumns.
    static constexpr int kColumnWidth = 8;

    VKTTextScrollView();
    ~VKTTextScrollView() override;

    // Set-up and sizes.
    // Scroll sizes of 100 x 100 until the lines are known, then the screen line height from the
    // screen font's metrics.
    void OnInitialUpdate() override;
    // NLines >= 0. Marks the count as set and recomputes the scroll sizes.
    void VKTSetNLines(int NLines);
    int VKTGetNLines() const { return NLines; }
    // Takes NColumns only when it is wider than the widest line so far.
    void VKTSetNColumns(int NColumns);
    int VKTGetNColumns() const { return this->NColumns; }
    // Total: NColumns x 8 by NLines line heights; page: 100 by the client height in whole lines (at
    // least one); line: 10 by one line. Only once the number of lines has been set.
    void VKTSetPageSizeForScroll();
    // The printing line height on a printing DC, else the screen's (pixels, at least 1 once set
    // from a font).
    int VKTGetLineHeight(const plat::DC* pDC) const;
    void VKTSetLineHeight(const plat::DC* pDC, int LineHeight);
    int VKTGetLineHeightForPrinting() const { return LineHeightForPrinting; }
    int VKTGetLineHeightForScreen() const { return LineHeightForScreen; }
    void VKTSetLineHeightForPrinting(int LineHeight);
    void VKTSetLineHeightForScreen(int LineHeight);
    int VKTGetNLinesPerPage() const { return NLinesPerPage; }
    int VKTGetNPages() const { return NPages; }

    // Drawing.
    void OnDraw(plat::DC* pDC) override;
    // The lines to draw and the y of the first: on a printer the lines of the page being printed,
    // on the screen the lines the window shows (the partly visible one below included).
    void VKTPreDrawLines(const plat::DC* pDC, int* pTopLineN, int* pBottomLineN, int* pYForTopLineN) const;
    // Draws lines TopLineN..BottomLineN one under the other from YForTopLineN, through
    // Derived_VKTProcessLines and Derived_VKTDrawOneLineActionRoutine.
    void VKTDrawLines(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN);
    // Writes the text at (x, y) and widens NColumns to cover it.
    void VKTDrawLine(int y, const plat::String& vCString, plat::DC* pDC, int x);

    // Messages and framework overrides.
    void OnSize(plat::UINT nType, int cx, int cy) override;
    // Page Up/Down, Home, End and the arrows, nRepCnt times; other keys do nothing here.
    void OnKeyDown(plat::UINT nChar, plat::UINT nRepCnt, plat::UINT nFlags) override;
    // A thumb being dragged is taken at its 32-bit track position.
    bool OnScroll(plat::UINT nScrollCode, plat::UINT nPos, bool bDoScroll = true) override;
    void OnEditCopy();

    // Printing. VKTPrint runs one job (File > Print asks for the printer; options may give one);
    // a job that cannot print ends with a warning box and leaves the view as it was.
    plat::PrintJobReport VKTPrint(const plat::PrintJobOptions& options);
    void OnFilePrintPreview();
    bool OnPreparePrinting(plat::PrintInfo& info) override;
    void OnBeginPrinting(plat::DC& dc, plat::PrintInfo& info) override;
    void OnPrepareDC(plat::DC& dc, plat::PrintInfo* info) override;
    void OnPrint(plat::DC& dc, plat::PrintInfo& info) override;
    void OnEndPrinting(plat::DC& dc, plat::PrintInfo& info) override;

    // Clipboard: every line, each followed by "\n", whatever is selected.
    void VKTCopySelectionToClipboard();
    // Every line of the view, each followed by "\n": the text Copy puts on the clipboard, without
    // its terminating zero (the text dump takes it without going through the clipboard).
    plat::String VKTGetAllLinesText();
    // pData: the VKTVArray<plat::String*> of the copy; a line outside it is left out.
    void VKTCopySelectionActionRoutine(const plat::String& vCString, int LineN, void* pData);
    // NBytes >= 0 bytes of Buffer in `format`; nothing happens when the clipboard cannot be opened.
    void VKTWriteToClipboard(const char* Buffer, int NBytes, plat::UINT format);

    // Title: the frame shows the document's title, then " -- " and the view title when it is set.
    void VKT_SetViewTitle(const char* pViewTitle);
    const plat::String& VKT_GetViewTitle() const { return ViewTitle; }
    void VKT_UpdateViewWindowText();

    // The base's calls of the virtual operations.
    int VKTDrawLinesGetMarginWidth(plat::DC* pDC) {
        VKT_ROUTINE_INFO();
        return Derived_VKTDrawLinesGetMarginWidth(pDC);
    }
    bool VKTIsLineSelected(int LineN) {
        VKT_ROUTINE_INFO();
        return Derived_VKTIsLineSelected(LineN);
    }
    bool VKTIsLineGreyed(int LineN) {
        VKT_ROUTINE_INFO();
        return Derived_VKTIsLineGreyed(LineN);
    }
    void VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN) {
        VKT_ROUTINE_INFO();
        Derived_VKTProcessLines(action, pData, FirstLineN, LastLineN);
    }
    void VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN) {
        VKT_ROUTINE_INFO();
        Derived_VKTDrawView(pDC, TopLineN, BottomLineN, YForTopLineN);
    }
    plat::Font* VKTGetpCFontForView() {
        VKT_ROUTINE_INFO();
        return Derived_VKTGetpCFontForView();
    }
    plat::Font* VKTGetpCFontForViewPrint() {
        VKT_ROUTINE_INFO();
        return Derived_VKTGetpCFontForViewPrint();
    }

protected:
    // The record that VKTDrawLines hands to the drawing action routine.
    struct VKTDrawLinesInfo {
        plat::DC* pDC;
        int* pY;
    };

    // x in pixels at which every line's text starts.
    virtual int Derived_VKTDrawLinesGetMarginWidth(plat::DC* pDC);
    virtual bool Derived_VKTIsLineSelected(int LineN);
    virtual bool Derived_VKTIsLineGreyed(int LineN);
    // pData is the VKTDrawLinesInfo of VKTDrawLines: draws the line in its colours at *pY and moves
    // *pY down one line.
    virtual void Derived_VKTDrawOneLineActionRoutine(const plat::String& vCString, int LineN, void* pData);
    // Calls (this->*action)(text of line n, n, pData) for every existing line n from FirstLineN to
    // LastLineN in increasing order. Must be overridden.
    virtual void Derived_VKTProcessLines(ActionRoutine action, void* pData, int FirstLineN, int LastLineN);
    // Draws lines TopLineN..BottomLineN, the first at y = YForTopLineN. Must be overridden.
    virtual void Derived_VKTDrawView(plat::DC* pDC, int TopLineN, int BottomLineN, int YForTopLineN);
    virtual plat::Font* Derived_VKTGetpCFontForView();
    virtual plat::Font* Derived_VKTGetpCFontForViewPrint();

    // Makes the printer font on the printer's context before the lines are measured for a job;
    // the base's is Courier New, 10 points, for the printer's resolution, once.
    virtual void Derived_VKTCreatePrinterFont(plat::DC& printerDC);

private:
    // tmHeight + tmExternalLeading of `font` on `dc` (1 when the font cannot be measured).
    static int VKTMeasureLineHeight(plat::DC& dc, plat::Font* font);

    int NColumns = 0;
    int NLines = 0;
    bool NLinesSet = false;
    int MapMode = plat::MM_TEXT;
    plat::PrintInfo* pPrintInfo = nullptr;
    plat::Font ScreenFont;
    plat::Font PrinterFont;
    int LineHeightForPrinting = 1;
    int LineHeightForScreen = 1;
    int NLinesPerPage = 0;
    int NPages = 0;
    plat::String ViewTitle;
    // Set when a text output on the printer failed during the current job.
    bool PrintOutputFailed = false;
};
