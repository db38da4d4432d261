{ A host as the tax program is one: compiled by a Pascal compiler, it declares the module's
  export with that compiler's register convention, makes a window of its own and calls the
  export once per pair of arguments (role, taxpayer). It prints the screen's dots per inch
    host window up dpi=<n>
  and per call one line:
    call <n> role=<r> taxpayer=<t> result=<x> stack=<same|moved by d> host=<l>,<t>
      hidden-during=<yes|no> shown-after=<yes|no> gifts=<l>,<t>,<w>,<h>|none
  While a call runs, a file C:\syscommand holding "<wParam> <lParam>" is a system command
  for the gifts window, as the system or another program sends it: the host takes the file
  and posts the window WM_SYSCOMMAND with the two. }
program PascalHost;

{$mode delphi}
{$asmmode intel}

uses
  Windows, SysUtils;

procedure GetPga_Giften(Role, TaxpayerId: Integer; HostWindow: HWND; var HostRect: TRect;
  var Result: Integer); register; external 'Giften.dll' index 1;

const
  HostLeft = 37;
  HostTop = 53;
  GiftsCaption = 'Giften';
  CommandFile = 'C:\syscommand';

var
  HostWnd: HWND;
  Calling: Boolean;
  HiddenSeen: Boolean;
  GiftsSeen: Boolean;
  Gifts: HWND;
  GiftsRect: TRect;
  EspBefore, EspAfter: LongWord;

function HostWndProc(Wnd: HWND; Msg: UINT; WParam: WPARAM; LParam: LPARAM): LRESULT; stdcall;
begin
  Result := DefWindowProc(Wnd, Msg, WParam, LParam);
end;

procedure MakeHostWindow;
var
  WndClass: TWndClass;
begin
  FillChar(WndClass, SizeOf(WndClass), 0);
  WndClass.lpfnWndProc := @HostWndProc;
  WndClass.hInstance := HInstance;
  WndClass.hbrBackground := GetStockObject(WHITE_BRUSH);
  WndClass.lpszClassName := 'PascalHostWindow';
  RegisterClass(WndClass);
  HostWnd := CreateWindow('PascalHostWindow', 'Pascal-host', WS_OVERLAPPEDWINDOW, HostLeft,
    HostTop, 400, 300, 0, 0, HInstance, nil);
  ShowWindow(HostWnd, SW_SHOWNORMAL);
  UpdateWindow(HostWnd);
end;

procedure PumpMessages(Milliseconds: LongWord);
var
  Msg: TMsg;
  Deadline: QWord;
begin
  Deadline := GetTickCount64 + Milliseconds;
  while GetTickCount64 < Deadline do
  begin
    while PeekMessage(Msg, 0, 0, 0, PM_REMOVE) do
    begin
      TranslateMessage(Msg);
      DispatchMessage(Msg);
    end;
    Sleep(10);
  end;
end;

procedure PostCommand;
var
  Command: TextFile;
  WParamValue, LParamValue: LongInt;
begin
  AssignFile(Command, CommandFile);
  Reset(Command);
  ReadLn(Command, WParamValue, LParamValue);
  CloseFile(Command);
  DeleteFile(CommandFile);
  PostMessage(Gifts, WM_SYSCOMMAND, WParamValue, LParamValue);
end;

{ Watches from a thread of its own while the call runs: the host window's visibility and the
  first place and size the shown gifts window takes; it posts the system commands it is given.
  The gifts window is known by its first caption: the caption changes with the page. }
function Watch(Parameter: Pointer): PtrInt;
begin
  while Calling do
  begin
    if not IsWindowVisible(HostWnd) then
      HiddenSeen := True;
    if Gifts = 0 then
      Gifts := FindWindow(nil, GiftsCaption);
    if (Gifts <> 0) and IsWindowVisible(Gifts) and not GiftsSeen then
    begin
      GetWindowRect(Gifts, GiftsRect);
      GiftsSeen := True;
    end;
    if (Gifts <> 0) and FileExists(CommandFile) then
      PostCommand;
    Sleep(20);
  end;
  Result := 0;
end;

function YesNo(Value: Boolean): string;
begin
  if Value then
    YesNo := 'yes'
  else
    YesNo := 'no';
end;

function StackText: string;
begin
  if EspBefore = EspAfter then
    StackText := 'same'
  else
    StackText := 'moved by ' + IntToStr(LongInt(EspAfter - EspBefore));
end;

function GiftsText: string;
begin
  if GiftsSeen then
    GiftsText := Format('%d,%d,%d,%d', [GiftsRect.Left, GiftsRect.Top,
      GiftsRect.Right - GiftsRect.Left, GiftsRect.Bottom - GiftsRect.Top])
  else
    GiftsText := 'none';
end;

procedure CallOnce(Number, Role, TaxpayerId: Integer);
var
  HostRect: TRect;
  CallResult: Integer;
  Watcher: TThreadID;
begin
  GetWindowRect(HostWnd, HostRect);
  CallResult := -1;
  HiddenSeen := False;
  GiftsSeen := False;
  Gifts := 0;
  Calling := True;
  Watcher := BeginThread(@Watch, nil);
  asm
    mov EspBefore, esp
  end;
  GetPga_Giften(Role, TaxpayerId, HostWnd, HostRect, CallResult);
  asm
    mov EspAfter, esp
  end;
  Calling := False;
  WaitForThreadTerminate(Watcher, 5000);
  CloseThread(Watcher);
  WriteLn(Format('call %d role=%d taxpayer=%d result=%d stack=%s host=%d,%d ' +
    'hidden-during=%s shown-after=%s gifts=%s',
    [Number, Role, TaxpayerId, CallResult, StackText, HostRect.Left, HostRect.Top,
     YesNo(HiddenSeen), YesNo(IsWindowVisible(HostWnd)), GiftsText]));
  Flush(Output);
end;

var
  I: Integer;
  ScreenDc: HDC;
begin
  MakeHostWindow;
  PumpMessages(300);
  ScreenDc := GetDC(0);
  WriteLn(Format('host window up dpi=%d', [GetDeviceCaps(ScreenDc, LOGPIXELSX)]));
  ReleaseDC(0, ScreenDc);
  Flush(Output);
  I := 1;
  while I + 1 <= ParamCount do
  begin
    CallOnce((I + 1) div 2, StrToInt(ParamStr(I)), StrToInt(ParamStr(I + 1)));
    PumpMessages(200);
    Inc(I, 2);
  end;
  DestroyWindow(HostWnd);
end.
