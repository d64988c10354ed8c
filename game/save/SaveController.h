#pragma once
// The general persistence facade: the car side (chosen car, car and car-skin lock
// states, the chosen skin of each car), the rider's clothes, a trailer with a sound
// system, the game mode and general settings, several of which share their keys with
// SaveControllerMoto. Like that facade it composes one key per operation, reads or
// writes the store at once and supplies the default of a missing key; nothing is
// cached. Keys are a name followed by decimal numbers ("carro_" + car, "carro_" + car +
// "_Skin_" + skin, "roda_carretinha" + trailer).
//
// The car's own part, colour, finish, glass and sound-texture operations are kept for
// the callers that use them, but store nothing and return fixed values: the car side
// has no customisation of its own.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SaveController : public eng::Component {
 public:
  // Code records. Callers pass a code by reading a field of the single instance's
  // record (`pecaCarretinha.roda`); the integers never reach the store.
  struct ModoGame {
    int carreira = 0;
    int liberadoTudo = 1;
  };
  struct Controles {  // values of "TipoControle"
    int seta = 0;
    int volante = 1;
    int acelerometro = 2;
    int joystick = 3;
  };
  struct Acelerador {  // values of "TipoAcelerador"
    int aceleradorNormal = 0;
    int aceleradorSlide = 1;
  };
  struct Peca {  // car parts (no operation stores them)
    int roda = 0;
    int somPortaMala = 1;
    int ronco = 2;
    int forroPorta = 3;
    int neon = 4;
    int ledSom = 5;
    int tamanhoAro = 6;
    int offSetRoda_Dianteira = 7;
    int offSetRoda_Traseira = 8;
    int tamanhoRoda = 9;
    int suspensaoFrente = 10;
    int suspensaoTras = 11;
    int cambagemFrente = 12;
    int cambagemTras = 13;
  };
  struct CoresPeca {  // car colour slots (no operation stores them)
    int roda = 0;
    int carro = 1;
    int vidro = 2;
    int farol = 3;
    int neon = 4;
    int ledSom = 5;
  };
  struct CoresSom {  // the trailer's sound-box elements, for their textures
    int corCaixa = 0;
    int corCorneta = 1;
    int corTwister = 2;
    int AltoFalante = 3;
  };
  struct PecaCarretinha {
    int roda = 0;
    int som = 1;
    int ledSom = 2;
    int tamanhoAro = 3;
    int tamanhoRoda = 9;
  };
  struct CoresPecaCarretinha {  // no slot has the code 1
    int roda = 0;
    int ledSom = 2;
    int tamanhoAro = 3;
    int tamanhoRoda = 4;
  };
  struct OpcoesController {
    int roda = 0;
    int ledSom = 2;
    int tamanhoAro = 3;
    int tamanhoRoda = 4;
  };

  // Default of "Qualidade" for every reader: a fresh install gets the middle level.
  static constexpr int kQualidadePadrao = 2;

  // The component of the loaded scenes (searched again after a scene change); never
  // created here.
  static SaveController* Instance();

  ModoGame modoGame;
  Controles controles;
  Acelerador acelerador;
  Peca pecaCarro;
  CoresPeca coresPeca;
  CoresSom coresSom;
  PecaCarretinha pecaCarretinha;
  CoresPecaCarretinha coresPecaCarretinha;
  OpcoesController opcoesController;

  eng::Color corPadraoRodaCarretinha;    // white
  eng::Color corPadraoLedSomCarretinha;  // red
  int texturaPadraoCaixa = 0;            // the constructor sets the four texture defaults
  int texturaPadraoCorneta = 0;
  int texturaPadraoTwister = 0;
  int texturaPadraoAltoFalante = 0;

  SaveController();

  // --- Cars (c = car, s = skin) -----------------------------------------------------------
  int GetCarroEscolhido();                 // "carro", default 0
  void SetCarroEscolhido(int indice);
  int GetPrecoCarro(int c);                // "carro_" + c: 1 locked, 0 unlocked; car 0 comes unlocked
  void SetPrecoCarro(int c, int valor);
  int GetPrecoSkinCarro(int c, int s);     // "carro_" + c + "_Skin_" + s, default 1 (skin 0 too)
  void SetPrecoSkinCarro(int c, int s, int valor);
  int GetSkinCarro(int c);                 // "skinCarro" + c, default 0
  void SetSkinCarro(int c, int s);

  // --- Game mode and settings ---------------------------------------------------------------
  int GetModeGame();                       // "ModoGame", default carreira
  void SetModeGame(int modo);
  int GetControles();                      // "TipoControle", default 0
  void SetControles(int esquema);
  int GetAcelerador();                     // "TipoAcelerador", default 0 (aceleradorNormal)
  void SetAcelerador(int tipo);
  int GetResolucao();                      // "Resolucao", default 2 (the motorbike facade reads 3)
  void SetResolucao(int nivel);
  int GetQualidade();                      // "Qualidade", default kQualidadePadrao
  void SetQualidade(int nivel);
  bool GetRetrovisoresRealistas();         // "RetrovisoresRealista", default false
  void SetRetrovisoresRealistas(bool ligado);
  bool GetFPSShow();                       // "fpsShow", default false
  void SetShowFPS(bool ligado);
  bool GetAltoFalanteRealista();           // "SomRealista", default false
  void SetAltoFalanteRealista(bool ligado);
  float GetVolumeRoncoCarro();             // "VolumeRoncoCarro", default 0.405
  void SetVolumeRoncoCarro(float volume);

  // --- Clothes (each key defaults to 0) ----------------------------------------------------
  int GetPlayerSapato();                   // "Sapatos"
  void SetPlayerSapato(int i);
  int GetPlayerLuvas();                    // "Luvas"
  void SetPlayerLuvas(int i);
  int GetPlayerCamisa();                   // "Camisas"
  void SetPlayerCamisa(int i);
  int GetPlayerCamisaTextura();            // "CamisaTextura"
  void SetPlayerCamisaTextura(int i);
  int GetPlayerCalca();                    // "Calcas"
  void SetPlayerCalca(int i);
  int GetPlayerCalcaTextura();             // "CalcasTextura"
  void SetPlayerCalcaTextura(int i);
  int GetPlayerOculos();                   // "Oculos"
  void SetPlayerOculos(int i);
  int GetPlayerOculosTextura();            // "OculosTextura"
  void SetPlayerOculosTextura(int i);
  int GetPlayerCabelo();                   // "Cabelos"
  void SetPlayerCabelo(int i);
  int GetPlayerBoneTextura();              // "BoneTextura"
  void SetPlayerBoneTextura(int i);

  // --- Trailer (t = trailer number; codes from the records named) ---------------------------
  // pecaCarretinha.roda: "roda_carretinha" + t; .som: "som_carretinha" + t; other codes
  // read 0 without reading and write nothing.
  int GetPecaCarretinha(int t, int peca);
  void SetPecaCarretinha(int t, int peca, int valor);
  // pecaCarretinha.tamanhoAro only: "TamanhoAroRodaCarretinha" + t, default 0.
  float GetPecaCarretinhaFloat(int t, int peca);
  void SetPecaCarretinhaFloat(int t, int peca, float valor);
  // pecaCarretinha.ledSom only: "LedSomCarretinha" + t, default false.
  bool GetPecaCarretinhaBoll(int t, int peca);
  void SetPecaCarretinhaBoll(int t, int peca, bool ligado);
  // coresPecaCarretinha.roda: "corRodaCarretinha" + t; .ledSom: "CorLedSomCarretinha" + t;
  // other codes read white without reading and write nothing.
  eng::Color GetCorCarretinha(int t, int slot);
  void SetCorCarretinha(int t, int slot, const eng::Color& cor);
  // coresPecaCarretinha.roda only: "CorRoda_Metallic_Carretinha" + t and
  // "CorRoda_Glossiness_Carretinha" + t, default 0.5; other codes 0 or nothing.
  float GetMetalicCarretinha(int t, int slot);
  void SetMetalicCarretinha(int t, int slot, float valor);
  float GetSmoothnesCarretinha(int t, int slot);
  void SetSmoothnesCarretinha(int t, int slot, float valor);
  // coresSom codes: "TexturaCaixaSomCarretinha", "TexturaCornetaSomCarretinha",
  // "TexturaTwisterSomCarretinha", "TexturaAltoFalanteSomCarretinha" + t, with the
  // texturaPadrao* defaults; other codes read 0 and write nothing.
  int GetTexturaSomCarretinha(int t, int elemento);
  void SetTexturaSomCarretinha(int t, int elemento, int textura);

  // --- The car's own look: stores nothing ---------------------------------------------------
  void SetPeca(int, int, int) {}
  int GetPeca(int, int) { return 0; }
  void SetPecaFloat(int, int, float) {}
  float GetPecaFloat(int, int) { return 0; }
  void SetPecaBoll(int, int, bool) {}
  bool GetPecaBool(int, int) { return false; }
  void SetCor(int, int, const eng::Color&) {}
  eng::Color GetCor(int, int) { return eng::Color::White(); }
  void SetMetalic(int, int, float) {}
  float GetMetalic(int, int) { return 0; }
  void SetSmoothnes(int, int, float) {}
  float GetSmoothnes(int, int) { return 0; }
  void SetAlfaVidro(int, float) {}
  float GetAlfaVidro(int) { return 0; }
  void SetTexturaSom(int, int, int) {}
  int GetTexturaSom(int, int) { return 0; }

 private:
  // Key name and default of a sound-box element, or null for another code.
  const char* NomeTexturaSom(int elemento, int* padrao) const;
};
