/*
 * Builds a populated card content in Arabic or English and picks nodes of one type out of a
 * laid-out scene. The content supplies known texts; cardNodesOf filters the scene's variant nodes
 * by type, and cardTextNode searches that filtered list. The functions are inline or templates, so
 * several test sources can include them.
 */
#pragma once

// A card's content with every field set, for the engine's tests.
#include "features/student_id_card/engine/card_content.h"
#include "features/student_id_card/engine/card_scene.h"

#include <vector>

namespace quorvi::testing {

inline CardContent fullCardContent(bool rtl = true) {
  CardContent c;
  c.rtl = rtl;
  c.labels = rtl ? CardLabels::arabic() : CardLabels::english();
  c.name = rtl ? QStringLiteral("سارة أحمد محمود") : QStringLiteral("Sara Ahmed Mahmoud");
  c.initials = rtl ? QStringLiteral("س") : QStringLiteral("SA");
  c.grade = rtl ? QStringLiteral("الصف الثالث الثانوي") : QStringLiteral("Grade 12");
  c.groupLabel = rtl ? QStringLiteral("مجموعة السبت") : QStringLiteral("Saturday group");
  c.code = QStringLiteral("STU-0042");
  c.barcodeData = QStringLiteral("STU-0042");
  // U+200E, the left-to-right mark, keeps the digit groups in order inside Arabic text. It is part
  // of the string, so an exact lookup must include it.
  c.phone = QStringLiteral("\u200E010 1234 5678");
  c.parentPortalUrl = QStringLiteral("https://portal.quorvi.test/p/tok123");
  c.brandName = rtl ? QStringLiteral("مركز النور التعليمي") : QStringLiteral("Alnour Learning Centre");
  c.subject = rtl ? QStringLiteral("رياضيات") : QStringLiteral("Mathematics");
  c.teacherPhone = QStringLiteral("\u200E010 9876 5432");
  c.secondaryPhone = QStringLiteral("\u200E011 2222 3333");
  c.address = rtl ? QStringLiteral("١٢ شارع التحرير، الدقي، الجيزة") : QStringLiteral("12 Tahrir St, Dokki, Giza");
  c.contactUrl = QStringLiteral("https://wa.me/201098765432");
  c.note = rtl ? QStringLiteral("هذا الكارت خاص بالطالب\nيرجى عدم إعارته للآخرين")
               : QStringLiteral("This card belongs to the student\nPlease do not lend it to others");
  return c;
}

// Copies the matching nodes in scene order. Node must be one of CardNode's alternatives, or
// std::get_if does not compile.
template <class Node>
std::vector<Node> cardNodesOf(const CardScene& scene) {
  std::vector<Node> out;
  for (const CardNode& n : scene.nodes) {
    if (const auto* node = std::get_if<Node>(&n)) out.push_back(*node);
  }
  return out;
}

/// The first text node showing exactly `text`, or none.
inline std::optional<CardTextNode> cardTextNode(const CardScene& scene, const QString& text) {
  for (const CardTextNode& t : cardNodesOf<CardTextNode>(scene)) {
    if (t.text == text) return t;
  }
  return std::nullopt;
}

}  // namespace quorvi::testing
