/*
 * Reads a data component's field from a pipeline in three steps: readsPipeline checks the binding,
 * fieldColumn turns the field into a column, and readColumn fetches the type and value for a row.
 * A null pipeline passes through the steps as unbound, then -1, then an unknown reading.
 */
#include "report/engine/TppFieldReader.h"

#include "report/engine/TppComponents.h"
#include "report/engine/TppDBPipeline.h"

bool readsPipeline(const TppDBText &component, const TppDBPipeline *pipeline) {
    return pipeline && pipeline->answersTo(component.dataPipeline);
}

int fieldColumn(const TppDBText &component, const TppDBPipeline *pipeline) {
    return readsPipeline(component, pipeline) ? pipeline->columnOf(component.dataField) : -1;
}

FieldReading readColumn(const TppDBPipeline *pipeline, int column, int row) {
    FieldReading reading;
    if (!pipeline || column < 0 || row < 0 || row >= pipeline->recordCount()) return reading;
    reading.known = true;
    reading.type = pipeline->dataType(column);
    reading.value = pipeline->value(row, column);
    return reading;
}

FieldReading readField(const TppDBText &component, const TppDBPipeline *pipeline, int row) {
    return readColumn(pipeline, fieldColumn(component, pipeline), row);
}
