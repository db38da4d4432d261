{ The host of bench_wine_call: a Pascal program, as the tax program is one, that makes a window
  of its own, loads a DLL and calls it twice, timing each step. The window that comes up
  captioned "Giften" is sent WM_CLOSE, as a click on its close box does, once its first
  paint is under way: the time of a call is the window's building, first paint and closing.

    FirstCallHost module <taxpayer>        Giften.dll's GetPga_Giften, register convention
    FirstCallHost peer <taxpayer> <file>   GiftenPeer.dll's ShowPeerWindow, stdcall

  Prints one line, in milliseconds, with the window's client size at the first paint:
    load=<ms> first=<ms> second=<ms> client=<width>x<height> }
program FirstCallHost;

{$mode delphi}

uses
  Windows, SysUtils;

type
  TGiftenEntry = procedure(Role, TaxpayerId: Integer; HostWindow: HWND; var HostRect: TRect;
    var Result: Integer); register;
  TPeerEntry = procedure(DatabaseFile: PWideChar; TaxpayerId: Integer); stdcall;

const
  GiftsCaption = 'Giften';

var
  HostWnd: HWND;
  Hook: HHOOK;
  Closing: HWND;
  ClientRect: TRect;
  Frequency: Int64;
  Dll: HMODULE;
  GiftenEntry: TGiftenEntry;
  PeerEntry: TPeerEntry;
  Mode: string;
  TaxpayerId: Integer;
  DatabaseFile: WideString;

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
  WndClass.lpszClassName := 'FirstCallHostWindow';
  RegisterClass(WndClass);
  HostWnd := CreateWindow('FirstCallHostWindow', 'Pascal-host', WS_OVERLAPPEDWINDOW, 37, 53,
    400, 300, 0, 0, HInstance, nil);
  ShowWindow(HostWnd, SW_SHOWNORMAL);
  UpdateWindow(HostWnd);
end;

{ Sees every message the thread takes from its queue, the DLL's event loop's too. }
function GetMessageHook(Code: Integer; WParam: WPARAM; LParam: LPARAM): LRESULT; stdcall;
var
  Msg: PMsg;
  Window: HWND;
  Caption: array[0..31] of AnsiChar;
begin
  if (Code = HC_ACTION) and (WParam = PM_REMOVE) then
  begin
    Msg := PMsg(LParam);
    if Msg^.message = WM_PAINT then
    begin
      Window := GetAncestor(Msg^.hwnd, GA_ROOT);
      if (Window <> Closing) and (GetWindowTextA(Window, Caption, SizeOf(Caption)) > 0) and
        (StrComp(Caption, GiftsCaption) = 0) then
      begin
        Closing := Window;
        GetClientRect(Window, ClientRect);
        PostMessage(Window, WM_CLOSE, 0, 0);
      end;
    end;
  end;
  Result := CallNextHookEx(Hook, Code, WParam, LParam);
end;

function Ticks: Int64;
begin
  QueryPerformanceCounter(Result);
end;

function Milliseconds(Since: Int64): Double;
begin
  Milliseconds := (Ticks - Since) * 1000.0 / Frequency;
end;

procedure Fail(const Why: string);
begin
  WriteLn('error: ', Why);
  Halt(1);
end;

procedure LoadEntry;
begin
  if Mode = 'module' then
  begin
    Dll := LoadLibrary('Giften.dll');
    if Dll <> 0 then
      GiftenEntry := TGiftenEntry(GetProcAddress(Dll, 'GetPga_Giften'));
    if not Assigned(GiftenEntry) then
      Fail('no GetPga_Giften in Giften.dll');
  end
  else
  begin
    Dll := LoadLibrary('GiftenPeer.dll');
    if Dll <> 0 then
      PeerEntry := TPeerEntry(GetProcAddress(Dll, 'ShowPeerWindow'));
    if not Assigned(PeerEntry) then
      Fail('no ShowPeerWindow in GiftenPeer.dll');
  end;
end;

procedure CallOnce;
var
  HostRect: TRect;
  CallResult: Integer;
begin
  Closing := 0;
  if Mode = 'module' then
  begin
    GetWindowRect(HostWnd, HostRect);
    GiftenEntry(1, TaxpayerId, HostWnd, HostRect, CallResult);
  end
  else
    PeerEntry(PWideChar(DatabaseFile), TaxpayerId);
end;

var
  Start: Int64;
  LoadMs, FirstMs, SecondMs: Double;
  Numbers: TFormatSettings;
begin
  Mode := ParamStr(1);
  TaxpayerId := StrToIntDef(ParamStr(2), 0);
  DatabaseFile := WideString(ParamStr(3));
  if ((Mode <> 'module') and (Mode <> 'peer')) or (TaxpayerId = 0) then
    Fail('usage: FirstCallHost module|peer <taxpayer> [<database file>]');
  QueryPerformanceFrequency(Frequency);
  MakeHostWindow;
  Hook := SetWindowsHookEx(WH_GETMESSAGE, @GetMessageHook, 0, GetCurrentThreadId);
  Start := Ticks;
  LoadEntry;
  LoadMs := Milliseconds(Start);
  Start := Ticks;
  CallOnce;
  FirstMs := Milliseconds(Start);
  Start := Ticks;
  CallOnce;
  SecondMs := Milliseconds(Start);
  Numbers := DefaultFormatSettings;
  Numbers.DecimalSeparator := '.';
  WriteLn(Format('load=%.3f first=%.3f second=%.3f client=%dx%d', [LoadMs, FirstMs, SecondMs,
    ClientRect.Right, ClientRect.Bottom], Numbers));
  Flush(Output);
  UnhookWindowsHookEx(Hook);
  DestroyWindow(HostWnd);
end.
