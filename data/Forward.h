#pragma once

// Names of the data layer's types, for headers that only pass pointers or references.

class vokDb;
class ColumnInformation;
class vokFilterColumn;
class vokRecordsetInfo;
class vokDbADO;
class vokDbCache;
class pipeRequest;
struct PipeParameter;
class PipeReplyValue;
