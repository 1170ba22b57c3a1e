/*
 * Rebuilds a TppReport from a parsed stream tree. StreamApplier checks the root's class, clears
 * the report, sets the root's properties on the report and then walks its children. A group takes
 * only group header and footer bands, the report takes any other band class, and a band takes
 * components created by class name. One set of names, seeded with the report's own name, keeps
 * named components unique, and each component's handler names are resolved against the supplied
 * handler maps. Any mismatch throws EngineError with the "Invalid template: " prefix.
 */
#include "report/template/ReportFromStream.h"
#include "core/EngineError.h"
#include "report/template/PropertyValues.h"
#include <QSet>

namespace {

[[noreturn]] void fail(const QString &what) { throw EngineError("Invalid template: " + what); }

bool isGroupBand(TppBandType type) { return type == TppBandType::btGroupHeader || type == TppBandType::btGroupFooter; }

class StreamApplier {
public:
    StreamApplier(TppReport &report, const TemplateHandlers &handlers) : report_(report), handlers_(handlers) {}

    void apply(const StreamComponent &root) {
        // Checked before clear, so a layout holding some other class leaves the report as it was.
        if (root.className != "TppReport")
            fail(QStringLiteral("the layout holds a %1, not a TppReport").arg(root.className));
        report_.clear();
        // Seeding with the report's name rejects any component named like the report.
        names_ = {report_.name()};
        setProperties(report_, root, report_.name());
        for (const StreamComponent &child : root.children) addReportChild(child);
    }

private:
    TppReport &report_;
    const TemplateHandlers &handlers_;
    QSet<QString> names_;

    // Component names must stay unique: the refresh reaches everything by name.
    void claimName(const StreamComponent &object) {
        // Unnamed components are not claimed, so any number of them is allowed.
        if (object.name.isEmpty()) return;
        if (names_.contains(object.name)) fail(QStringLiteral("the name %1 is used twice").arg(object.name));
        names_.insert(object.name);
    }

    void setProperties(TppObject &object, const StreamComponent &source, const QString &objectName) {
        for (const StreamProperty &p : source.properties) {
            // Skipped without regard to case, so a Name property never overrides the name given on
            // the object line.
            if (p.name.compare("Name", Qt::CaseInsensitive) == 0) continue;  // the name stands in the object line
            if (!object.hasProperty(p.name)) fail(QStringLiteral("%1 has no property %2").arg(objectName, p.name));
            // The property must exist and must accept the converted value; toPropertyValue itself
            // throws for lists, binary data, collections and Null.
            if (!object.setProperty(p.name, toPropertyValue(p.value)))
                fail(QStringLiteral("%1.%2 cannot take the value given").arg(objectName, p.name));
        }
    }

    void addReportChild(const StreamComponent &child) {
        if (child.className == "TppGroup") {
            addGroup(child);
            return;
        }
        const std::optional<TppBandType> type = TppBand::typeOfClass(child.className);
        // A group header or footer directly under the report is rejected; such bands come only
        // through a TppGroup.
        if (!type || isGroupBand(*type))
            fail(QStringLiteral("a report cannot hold %1 %2 directly").arg(child.className, child.name));
        addBand(child, *type, nullptr);
    }

    void addGroup(const StreamComponent &source) {
        claimName(source);
        TppGroup &group = report_.addGroup(source.name, QString());
        setProperties(group, source, source.name);
        for (const StreamComponent &child : source.children) {
            const std::optional<TppBandType> type = TppBand::typeOfClass(child.className);
            if (!type || !isGroupBand(*type))
                fail(QStringLiteral("a group cannot hold %1 %2").arg(child.className, child.name));
            addBand(child, *type, &group);
        }
    }

    void addBand(const StreamComponent &source, TppBandType type, TppGroup *group) {
        claimName(source);
        TppBand *band = report_.addBand(type, group);
        // A null band from addBand is reported as a second band of that class.
        if (!band) fail(QStringLiteral("a second %1 (%2)").arg(source.className, source.name));
        band->setName(source.name);
        setProperties(*band, source, source.name);
        for (const StreamComponent &child : source.children) addComponent(*band, child);
    }

    void addComponent(TppBand &band, const StreamComponent &source) {
        std::unique_ptr<TppComponent> component = createComponent(source.className);
        // The class is checked before the name is claimed, so an unknown class is reported even
        // when its name is also a duplicate.
        if (!component) fail(QStringLiteral("the class %1 of %2 is not known").arg(source.className, source.name));
        if (!source.children.empty()) fail(QStringLiteral("%1 cannot hold other components").arg(source.name));
        claimName(source);
        component->setName(source.name);
        setProperties(*component, source, source.name);
        // Runs after setProperties, so the handler names it looks up are the ones the layout's
        // properties set.
        bindHandlers(*component);
        band.add(std::move(component));
    }

    // An exact lookup; a name missing from the map fails instead of leaving the handler unbound.
    template <class Handler> Handler handlerNamed(const std::map<QString, Handler> &known, const QString &name) {
        const auto it = known.find(name);
        if (it == known.end()) fail(QStringLiteral("the handler %1 is not known").arg(name));
        return it->second;
    }

    // Only labels and variables are bound, and an empty handler name leaves that handler as it is.
    void bindHandlers(TppComponent &component) {
        if (auto *label = dynamic_cast<TppLabel *>(&component); label && !label->onGetTextName.isEmpty())
            label->onGetText = handlerNamed(handlers_.getText, label->onGetTextName);
        if (auto *variable = dynamic_cast<TppVariable *>(&component); variable && !variable->onCalcName.isEmpty())
            variable->onCalc = handlerNamed(handlers_.calc, variable->onCalcName);
    }
};

}  // namespace

void applyReportStream(TppReport &report, const StreamComponent &root, const TemplateHandlers &handlers) {
    StreamApplier(report, handlers).apply(root);
}
