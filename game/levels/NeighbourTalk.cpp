/*
 * Swaps the play view for the talk view and back, each time turning the new camera on before the
 * old one goes off.
 */
#include "game/levels/NeighbourTalk.h"

#include "game/hud/MiniMapManager.h"

void NeighbourTalk::Open() const {
  MiniMapManager::Instance->StopTracking();
  model->SetActive(true);
  camera->SetActive(true);
  neighbour->SetActive(true);
  player->SetActive(false);
  mainCamera->SetActive(false);
}

void NeighbourTalk::Close() const {
  player->SetActive(true);
  mainCamera->SetActive(true);
  model->SetActive(false);
  camera->SetActive(false);
  neighbour->SetActive(false);
}
