#pragma once
// The game screen `Spiel`: playfield, status bar, overlays, results, score sheet, player-count
// chooser and the eighteen timers. All game state lives in its controls.
#include <string_view>

#include "game/player_keys.h"
#include "game/spiel_tables.h"
#include "runtime/form.h"

namespace zelmora {

extern const FormDef kSpielForm;

class Spiel final : public Form {
 public:
  // `keys`: the players' keys the key handler steers and fires by.
  explicit Spiel(Program& program, const PlayerKeys& keys = kPlayerKeys);

  // Reset at load, player-count choice and start.
  void Form_Load();
  void Image31_Click();
  void Image32_Click();
  void Image14_Click();

  // Steering and firing.
  void Form_KeyDown(int keyCode);

  // Shots: climb from the rocket, hit the falling objects.
  void Timer1_Timer();
  void Timer13_Timer();

  // Falling objects: fall, wrap to the top, crash into rockets.
  void Timer2_Timer();
  void Timer4_Timer();
  void Timer8_Timer();
  void Timer10_Timer();
  void Timer11_Timer();

  // Level intros.
  void TimerL1_Timer();
  void TimerL2_Timer();
  void TimerL3_Timer();
  void TimerL4_Timer();
  void TimerL5_Timer();

  // Explosion markers: each timer hides its marker about a second after it was started.
  void Timer3_Timer();
  void Timer5_Timer();
  void Timer7_Timer();
  void Timer9_Timer();
  void Timer12_Timer();

  // Change handlers of the counter fields with one: level, lives, level clock, hits needed.
  void Text7_Change();
  void Text8_Change();
  void Text9_Change();
  void Text12_Change();

  // The level clock.
  void Timer6_Timer();

  // Results, printing, restart, leaving, help.
  void Command4_Click();
  void Command1_Click();
  void Command3_Click();
  void Command2_Click();
  void Form_Unload();
  void Image25_Click();

 private:
  using Explosion = spiel::Explosion;
  using Shot = spiel::Shot;
  using FallingObject = spiel::FallingObject;
  using Rocket = spiel::Rocket;
  using Intro = spiel::Intro;
  using Level = spiel::Level;
  // Steps that several handlers share, and the rows they run on.
  void bindHandlers();
  void placeOnePlayerStatusBar();
  int randomColumn();
  void shotTick(const Shot& s);
  void hit(const Shot& s, const FallingObject& o);
  void motionTick(const FallingObject& o);
  void crash(const Rocket& r, std::string_view message);
  void introTick(const Intro& intro);
  void enableIntroOfCurrentLevel();
  void gameOver();
  void decideWinner();
  void completeLevel(std::string_view message);
  void enterLevelTwo(const Level& level);
  void enterLaterLevel(const Level& level);
  void showVictory();
  void explosionTick(const Explosion& e);

  // Playfield sprites.
  Control& Image1 = control("Image1");    // rocket, player 1
  Control& Image28 = control("Image28");  // rocket, player 2
  Control& Image2 = control("Image2");    // shot, player 1
  Control& Image30 = control("Image30");  // shot, player 2
  Control& Image6 = control("Image6");    // falling object, moved by Timer2
  Control& Image4 = control("Image4");    // falling object, moved by Timer4
  Control& Image12 = control("Image12");  // falling object, moved by Timer8
  Control& Image16 = control("Image16");  // falling object, moved by Timer10
  Control& Image17 = control("Image17");  // satellite, moved by Timer11
  Control& Image3 = control("Image3");    // explosion marker of Image6
  Control& Image5 = control("Image5");    // explosion marker of Image4
  Control& Image11 = control("Image11");  // explosion marker of Image12
  Control& Image15 = control("Image15");  // explosion marker of Image16
  Control& Image18 = control("Image18");  // explosion marker of Image17
  Control& Image10 = control("Image10");  // crash marker, player 1
  Control& Image29 = control("Image29");  // crash marker, player 2

  // Overlay pictures.
  Control& Image19 = control("Image19");  // level banner 1
  Control& Image23 = control("Image23");  // level banner 2
  Control& Image22 = control("Image22");  // level banner 3
  Control& Image21 = control("Image21");  // level banner 4
  Control& Image20 = control("Image20");  // level banner 5
  Control& Image14 = control("Image14");  // start picture
  Control& Image33 = control("Image33");  // one-player picture
  Control& Image34 = control("Image34");  // two-player picture
  Control& Image24 = control("Image24");  // game-over picture
  Control& Image27 = control("Image27");  // victory picture
  Control& Image35 = control("Image35");  // winner picture, player 1
  Control& Image36 = control("Image36");  // winner picture, player 2

  // Fixed parts of the playfield.
  Control& Image25 = control("Image25");  // info button
  Control& OLE1 = control("OLE1");        // sound object holding the game sound

  // Status bar.
  Control& Label3 = control("Label3");    // "Level:"
  Control& Label1 = control("Label1");    // "Punkte:" of player 1
  Control& Label5 = control("Label5");    // "Es Fehlen:"
  Control& Label4 = control("Label4");    // "Zeit:"
  Control& Label2 = control("Label2");    // "Leben:"
  Control& Image7 = control("Image7");    // life icon 1
  Control& Image8 = control("Image8");    // life icon 2
  Control& Image9 = control("Image9");    // life icon 3
  Control& Label17 = control("Label17");  // "Spieler 1" heading
  Control& Label18 = control("Label18");  // "Spieler 2 " heading
  Control& Label19 = control("Label19");  // "Punkte:" of player 2
  Control& Line4 = control("Line4");      // separator lines of the two-player layout
  Control& Line3 = control("Line3");

  // Results view.
  Control& Label6 = control("Label6");    // heading of player 1's score
  Control& Label7 = control("Label7");    // player 1's score
  Control& Label20 = control("Label20");  // "Spieler 2"
  Control& Label21 = control("Label21");  // player 2's score
  Control& Label9 = control("Label9");    // "Level:"
  Control& Label8 = control("Label8");    // the level
  Control& Label22 = control("Label22");  // the winner line
  Control& Label15 = control("Label15");  // closing text of the victory view

  // Buttons of the results view.
  Control& Command1 = control("Command1");  // print
  Control& Command2 = control("Command2");  // end
  Control& Command3 = control("Command3");  // restart
  Control& Command4 = control("Command4");  // continue

  // Score sheet and its controls.
  Control& Frame1 = control("Frame1");    // the white sheet itself, shown only while printing
  Control& Label12 = control("Label12");  // "Level:" on the sheet
  Control& Label11 = control("Label11");  // score on the sheet
  Control& Label13 = control("Label13");  // level on the sheet

  // Player-count chooser.
  Control& Frame2 = control("Frame2");    // the chooser itself, with its question
  Control& Image31 = control("Image31");  // one-player choice
  Control& Image32 = control("Image32");  // two-player choice

  // Counter fields: all of the game's numbers. Shown in the status bar: Text6, Text7, Text9,
  // Text12 and, for two players, Text20.
  Control& Text1 = control("Text1");    // shot counter, player 1: ticks of the flying shot
  Control& Text2 = control("Text2");    // fall counter of Image6
  Control& Text3 = control("Text3");    // explosion counter of Image3
  Control& Text4 = control("Text4");    // fall counter of Image4
  Control& Text5 = control("Text5");    // explosion counter of Image5
  Control& Text6 = control("Text6");    // score, player 1
  Control& Text7 = control("Text7");    // level, 1 ... 5; 6 once all are done
  Control& Text8 = control("Text8");    // lives, shared by both players
  Control& Text9 = control("Text9");    // level clock, seconds left
  Control& Text10 = control("Text10");  // explosion counter of Image11
  Control& Text11 = control("Text11");  // fall counter of Image12
  Control& Text12 = control("Text12");  // hits needed to complete the level
  Control& Text13 = control("Text13");  // explosion counter of Image15
  Control& Text14 = control("Text14");  // fall counter of Image16
  Control& Text15 = control("Text15");  // fall counter of Image17, the satellite
  Control& Text16 = control("Text16");  // explosion counter of Image18
  Control& Text17 = control("Text17");  // intro counter: ticks of the running level intro
  Control& Text18 = control("Text18");  // shot counter, player 2
  Control& Text19 = control("Text19");  // player mode: 1 = one player, 2 = two players
  Control& Text20 = control("Text20");  // score, player 2

  // Timers.
  Control& Timer1 = control("Timer1");    // shot, player 1
  Control& Timer13 = control("Timer13");  // shot, player 2
  Control& Timer2 = control("Timer2");    // motion of Image6
  Control& Timer4 = control("Timer4");    // motion of Image4
  Control& Timer8 = control("Timer8");    // motion of Image12
  Control& Timer10 = control("Timer10");  // motion of Image16
  Control& Timer11 = control("Timer11");  // motion of Image17
  Control& Timer3 = control("Timer3");    // explosion of Image3: hides the marker
  Control& Timer5 = control("Timer5");    // explosion of Image5
  Control& Timer7 = control("Timer7");    // explosion of Image11
  Control& Timer9 = control("Timer9");    // explosion of Image15
  Control& Timer12 = control("Timer12");  // explosion of Image18
  Control& Timer6 = control("Timer6");    // level clock
  Control& TimerL1 = control("TimerL1");  // level intros
  Control& TimerL2 = control("TimerL2");
  Control& TimerL3 = control("TimerL3");
  Control& TimerL4 = control("TimerL4");
  Control& TimerL5 = control("TimerL5");

  // The rows the handlers run, bound to the controls above.
  const spiel::Tables tables_{*this};
  const PlayerKeys keys_;
};

}  // namespace zelmora
