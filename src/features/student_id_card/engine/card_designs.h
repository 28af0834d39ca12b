/*
 * Declares the drawing classes behind CardDesign, one for each of its values.
 * CardDesign::builder() holds a single shared instance of each and calls it through the
 * CardDesignBuilder reference, so a new design needs a class here as well as a value, a key and a
 * case in that switch. The classes have no members, and everything a side depends on arrives
 * through the content and style arguments.
 */
#pragma once

#include "features/student_id_card/engine/card_design.h"

namespace quorvi {

// The ten designs. Each draws once, in the right-to-left arrangement of an
// Arabic card; CardCanvas::build mirrors English cards.

class HorizonDesign final : public CardDesignBuilder {
public:
  // Leaves the lower part of the canvas in its white background.
  void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
  void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
};

// Fixed colours: both sides ignore the style argument, in line with accentEditable() being false.
class ChalkboardDesign final : public CardDesignBuilder {
public:
  void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
  void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
};

// Front and back are drawn as two faces of one sheet, with holes and margin line on opposite
// edges.
class NotebookDesign final : public CardDesignBuilder {
public:
  void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
  void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
};

// The front packs the facts that are present into a two-by-two grid.
class GeometryDesign final : public CardDesignBuilder {
public:
  void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
  void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
};

// Fixed colours like the chalkboard; the style argument has no effect.
class OrbitDesign final : public CardDesignBuilder {
public:
  void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
  void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
};

class ClassPassDesign final : public CardDesignBuilder {
public:
  void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
  void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
};

class AcademyDesign final : public CardDesignBuilder {
public:
  void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
  void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
};

// The one design drawn on an upright canvas, so its x range ends at 53.98 and its y range at 85.6.
class PortraitIdDesign final : public CardDesignBuilder {
public:
  void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
  void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
};

class JourneyDesign final : public CardDesignBuilder {
public:
  void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
  void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
};

class PureDesign final : public CardDesignBuilder {
public:
  void front(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
  void back(CardCanvas& canvas, const CardContent& content, const CardStyle& style) const override;
};

}  // namespace quorvi
