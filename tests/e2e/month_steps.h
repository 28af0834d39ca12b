#pragma once

// The road's month: what the teacher of the first weeks does in the weeks
// after, in one process of the app that goes on from the folder the first
// weeks left (the driver runs it after the weekly schedule). Each step
// starts and ends on the dashboard, as the first weeks' steps do, and needs
// only what the first weeks made, so any one of them can run alone on a
// kept folder (QUORVI_ROAD_MONTH_ONLY, see main_road_test.cpp).

#include "road_steps.h"

#include "ai_proxy_peer.h"
#include "backend_peer.h"

#include <optional>

namespace quorvi::e2e {

class RoadBackend;

void stepFollowUp(Road& road);
void stepPrivateLessons(Road& road);
void stepParentReports(Road& road);
void stepMonthReports(Road& road);
void stepMonthCertificates(Road& road);
/// The students' ID cards: their settings changed, group A's cards printed.
void stepIdCards(Road& road);
void stepAssistant(Road& road);
void stepGuide(Road& road);
void stepTeam(Road& road);
void stepMonthBackup(Road& road);

/// The month's steps in order; `count` gets their number.
[[nodiscard]] const RoadStep* monthSteps(int* count);

// The hosted side of the month, in the driver's process.
/// The model behind the AI proxy for the assistant step's conversations:
/// it reads the question or the tool result a call carries and answers
/// with the next tool call or the reply; none for anything else.
[[nodiscard]] std::optional<testing::AiProxyPeer::Answer> roadAssistantAnswer(const testing::PeerJson& body);
/// After the month's process: what its steps (all, or only `onlyStep`) left
/// on the hosted side.
void expectMonthOnBackend(const RoadBackend& backend, int onlyStep);
/// After the month: what the assistant step's tool calls answered the proxy.
void expectAssistantOnProxy(const testing::AiProxyPeer& proxy);
/// After the month: the invitation the team step made, as the backend holds it.
void expectTeamOnBackend(const testing::BackendPeer& peer);

}  // namespace quorvi::e2e
