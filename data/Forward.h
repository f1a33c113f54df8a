#pragma once

class vokDatabase;
class vokDb;
class LocationRecord;
struct TableStructure;
class vokDirectoryEntry;
